#pragma once
// What the monkey's watch looks for: the states a child would call broken. Each frame it is shown
// (watch, after the frame ran) may bring one finding, which ends the run with exit status 3. The
// oracles (docs/automation.md gives the same definitions):
//
//   soft-lock    for kSoftLockSeconds of game time on end nothing would act on input: no route
//                under way, the frame loop running, and no listener that can hear input now
//                whose handler would act (a disabled button or menu, a key listener whose owner
//                ignores keys, a pop-up whose face is gone do not count)
//   no progress  for kProgressSeconds of game time on end something would act, the monkey kept
//                acting, and nothing a child notices happened: no route, no scene entered, no
//                pop-up opened or closed, no answer, no sound or link started by a touch or key.
//                Timers and host calls alone cannot meet it: they play sounds, move and fade
//                things, but none of the game's timers routes, opens or closes a pop-up or
//                answers unless a child's touch set it going, and their sounds do not count
//   no way out   a way out (beginWayOut) has not reached the picker or the title within
//                kWayOutSeconds
//   invariants   checked as they happen: a scene is entered only through a route (a switch asked
//                for while a fade is under way, or a scene other than the next task of the
//                screen on show entered with no route before it, is not); no sound starts from
//                the code of a scene that has left the screen; nothing outside the screen on
//                show can hear input
#include <map>
#include <optional>
#include <set>
#include <string>

#include "game/shell/Answers.h"

namespace engine {
class EventLog;
struct Event;
class Node;
}  // namespace engine

namespace desktop {

struct Finding {
  std::string oracle;  // "soft-lock", "no progress", "no way out", "invariant"
  std::string detail;
};

class MonkeyWatch final : public game::AnswerListener {
 public:
  static constexpr double kSoftLockSeconds = 30;
  static constexpr double kProgressSeconds = 90;
  static constexpr double kWayOutSeconds = 20;

  MonkeyWatch();
  ~MonkeyWatch() override;
  MonkeyWatch(const MonkeyWatch&) = delete;
  MonkeyWatch& operator=(const MonkeyWatch&) = delete;

  // A game (re)started: watch its event log and its answers from now on.
  void attach(engine::EventLog& log);
  void detach();

  // Called once per frame after it ran, with the frame's game time; the first finding, once
  // there is one.
  std::optional<Finding> watch(double dt);

  // The monkey starts its way out now; wayOutUnderWay() until the picker or the title is shown.
  void beginWayOut();
  bool wayOutUnderWay() const { return wayOutSeconds_.has_value(); }
  uint64_t waysOut() const { return waysOut_; }
  // The longest span of game time so far with something live and nothing a child notices.
  double longestQuiet() const { return longestQuiet_; }

  // How often each screen was entered ("ParentalGate (raised)": how often the gate came up).
  const std::map<std::string, uint64_t>& screenVisits() const { return visits_; }

  void onAnswer(const game::Answer& answer) override;

 private:
  void onEvent(const engine::Event& event);
  void fail(std::string oracle, std::string detail);
  void progress() { quiet_ = 0; }
  void checkListeners();
  void checkPopups();

  engine::EventLog* log_ = nullptr;
  std::optional<Finding> finding_;
  double stuck_ = 0;
  double quiet_ = 0;
  double longestQuiet_ = 0;
  std::optional<double> wayOutSeconds_;
  uint64_t waysOut_ = 0;
  bool routeSinceScene_ = false;
  std::string lastScreen_;  // the screen of the last scene entered
  std::set<const engine::Node*> popups_;
  bool gateUp_ = false;
  std::map<std::string, uint64_t> visits_;
};

}  // namespace desktop
