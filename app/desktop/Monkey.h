#pragma once
// A monkey for the headless program (`numbers --monkey SEED`): random input chosen from the live
// scene, written as automation script lines so that any run can be replayed with --script.
//
// Each action is a few lines ending in a wait: taps biased towards the nodes whose listeners
// would act on a touch now, taps anywhere, drags, very fast double taps, a resting palm in a
// corner while another finger plays, two fingers on two targets at once, three fingers, the back
// key, pause and resume, host entry points (called from another thread, as a host does), network
// flips and window size changes.
//
// The way out: now and then the monkey stops playing at random and does what a child does to get
// back (wayOutStep): the button of a pop-up that leads to the picker (the exit card's "not now",
// the level-complete card's menu), the control bar's menu then its home button, the back key.
// MonkeyWatch says whether the picker or the title came within its time.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"

namespace engine {
class Scene;
}

namespace desktop {

// The scene the child is shown, or is being led to during a fade.
engine::Scene* sceneOnShow();

class Monkey {
 public:
  explicit Monkey(uint32_t seed);

  // The script lines of the next action, for the scene running now.
  std::vector<std::string> nextAction();
  // The script lines of the next step towards the picker or the title, for the scene running now.
  std::vector<std::string> wayOutStep();
  // Input commands given so far (presses, moves, releases, keys, host calls, flips, sizes).
  uint64_t events() const { return events_; }

 private:
  std::vector<engine::Vec2> targets() const;
  engine::Vec2 anyPoint();
  engine::Vec2 somewhere();  // a target most of the time, else any point
  std::string point(engine::Vec2 at) const;
  void tap(std::vector<std::string>& lines, engine::Vec2 at);
  double uniform(double from, double to);
  int below(int count);

  std::mt19937 random_;
  uint64_t events_ = 0;
  unsigned wayOutSteps_ = 0;
};

}  // namespace desktop
