#pragma once
// The rule of the parental gate, without pictures: the grown-up reads a four-digit code written
// out in words ("seven, two, nine, four"), taps those digits on a keypad of 0-9 and then the tick.
// A child who cannot read has nothing to go on; tapping at random passes about once in 12^5
// (~250,000) tries, since every key hit (ten digits, the tick and the close button) either moves
// the code on or ends the try:
//
//   a digit      typed; a fifth digit fails
//   the tick     passes with exactly the code typed, else fails
//   close        ends the gate, not passed
//
// A key is hit by a touch that begins and ends on it while no other finger is down; a touch off
// the keys does nothing (so a slip between keys costs a grown-up nothing), and a second finger
// voids the touches in progress. Failing ends the gate: it must be opened again, with a new code.
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Random;
}

namespace game::grownups {

class GateLock {
 public:
  static constexpr int kCodeLength = 4;
  static constexpr int kDigitCount = 10;  // the digit keys are 0 to 9
  static constexpr int kOk = kDigitCount;
  static constexpr int kClose = kDigitCount + 1;
  static constexpr int kKeyCount = kDigitCount + 2;
  static constexpr int kNoKey = -1;
  enum class State { Open, Passed, Failed, Closed };
  using Code = std::array<int, kCodeLength>;

  explicit GateLock(Code code) : code_(code) {}
  // Digits 0-9, each drawn r % kDigitCount.
  static Code drawCode(engine::Random& random);
  // "seven, two, nine, four"
  static std::string words(const Code& code);

  // Touches: key is the key under the point (0-9, kOk, kClose) or kNoKey.
  void touchBegan(int finger, int key);
  void touchEnded(int finger, int key);
  void touchCancelled(int finger);

  static bool isDigit(int key) { return key >= 0 && key < kDigitCount; }

  // A whole key hit, as a finished touch on it gives.
  void press(int key);

  State state() const { return state_; }
  const Code& code() const { return code_; }
  const std::vector<int>& typed() const { return typed_; }

 private:
  struct Finger {
    int id;
    int key;
    bool voided;
  };

  Code code_;
  State state_ = State::Open;
  std::vector<int> typed_;
  std::vector<Finger> down_;
};

}  // namespace game::grownups
