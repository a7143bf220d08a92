/*
 * Turns finger events into key hits, and key hits into a final state. touchBegan() and
 * touchEnded() decide whether a touch counts; press() then moves from Open to one of three end
 * states, and there is no way back.
 */
#include "game/grownups/GateLock.h"

#include <algorithm>

#include "engine/base/Random.h"

namespace game::grownups {

GateLock::Code GateLock::drawCode(engine::Random& random) {
  Code code{};
  for (int& digit : code) digit = static_cast<int>(random.next() % kDigitCount);
  return code;
}

std::string GateLock::words(const Code& code) {
  static constexpr const char* kWords[] = {"zero", "one", "two",   "three", "four",
                                           "five", "six", "seven", "eight", "nine"};
  std::string text;
  for (const int digit : code) {
    if (!text.empty()) text += ", ";
    text += kWords[digit];
  }
  return text;
}

void GateLock::touchBegan(int finger, int key) {
  const bool another = !down_.empty();
  // Both sides are voided: with finger 1 on 7, finger 2 landing on 3 spoils both, and a third
  // finger too while either is held.
  for (Finger& other : down_) other.voided = true;
  down_.push_back({finger, key, another});
}

void GateLock::touchEnded(int finger, int key) {
  const auto found = std::find_if(down_.begin(), down_.end(),
                                  [finger](const Finger& held) { return held.id == finger; });
  if (found == down_.end()) return;
  // Copied because erase() invalidates the iterator.
  const Finger touch = *found;
  down_.erase(found);
  // Two ends off the keys would compare equal, hence the kNoKey test.
  if (!touch.voided && touch.key != kNoKey && touch.key == key) press(key);
}

void GateLock::touchCancelled(int finger) {
  std::erase_if(down_, [finger](const Finger& held) { return held.id == finger; });
}

void GateLock::press(int key) {
  if (state_ != State::Open) return;
  if (key == kClose) {
    state_ = State::Closed;
  } else if (key == kOk) {
    // Lengths count too: three right digits and then the tick fail.
    state_ = std::equal(typed_.begin(), typed_.end(), code_.begin(), code_.end()) ? State::Passed
                                                                                  : State::Failed;
  } else if (isDigit(key)) {
    if (static_cast<int>(typed_.size()) == kCodeLength) {
      state_ = State::Failed;
    } else {
      typed_.push_back(key);
    }
  }
}

}  // namespace game::grownups
