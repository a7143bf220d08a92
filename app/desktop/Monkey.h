#pragma once
// A monkey for the headless program (`numbers --monkey SEED`): random input chosen from the live
// scene, written as automation script lines so that any run can be replayed with --script.
//
// Each action is a few lines ending in a wait: taps biased towards the nodes whose listeners can
// hear touches now, taps anywhere, drags, very fast double taps, a resting palm in a corner while
// another finger plays, two fingers on two targets at once, three fingers, the back key, pause and
// resume, host entry points (called from another thread, as a host does), network flips and
// window size changes.
//
// The watchdog: the game is stuck in a frame when no route is under way (no fade, no scene switch
// asked for), no listener of the running scene can hear input (none enabled on a running, unpaused
// node, and no enabled fixed-priority one), and the exit confirmation is not up. Stuck for 30 s of
// game time on end is a soft-lock: every timer that would give input back has had 30 s to do it.
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"

namespace desktop {

class Monkey {
 public:
  static constexpr double kSoftLockSeconds = 30;

  explicit Monkey(uint32_t seed);

  // The script lines of the next action, for the scene running now.
  std::vector<std::string> nextAction();
  // Input commands given so far (presses, moves, releases, keys, host calls, flips, sizes).
  uint64_t events() const { return events_; }

  // Called once per frame after it ran; true once the game has been stuck for kSoftLockSeconds.
  bool watch(double dt);
  double stuckSeconds() const { return stuck_; }

  // How often each screen was entered ("ParentalGate (raised)": how often the gate came up).
  const std::map<std::string, uint64_t>& screenVisits() const { return visits_; }

 private:
  std::vector<engine::Vec2> targets() const;
  engine::Vec2 anyPoint();
  engine::Vec2 somewhere();  // a target most of the time, else any point
  std::string point(engine::Vec2 p) const;
  double uniform(double from, double to);
  int below(int n);

  std::mt19937 random_;
  uint64_t events_ = 0;
  double stuck_ = 0;
  std::string screen_;
  bool gateUp_ = false;
  std::map<std::string, uint64_t> visits_;
};

}  // namespace desktop
