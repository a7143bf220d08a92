#pragma once
// Find the difference: two nearly equal pictures side by side with ten differences. Tapping either
// spot of a difference shows its patch on the side where it was hidden, with a burst, and counts
// it; ten found raise the level-complete face 1 s later. Wrong taps do nothing. The hint button
// circles the next unfound difference in both pictures and then recharges for about ten seconds.
//
// FindIndex picks the pair: +1 at every construction, 9 -> 1 (the picker resets it to 0).
//
// State on the nodes: every difference has a patch in both pictures. Differences 1-5 start with
// the left patch shown at opacity 0 (a hit area) and the right one hidden; 6-10 the other way
// round. Finding shows both, so the patch appears on one side only, and tags both 99. The hint
// button is tagged 99 once a hint is asked for with 1-5 all found: hints then look at 6-10.
//
// Hint gate: no running action on the screen (2.4 s after a hint, 1 s before the pop-up) and none
// on the bar (drain 0.1 s, wait 0.5 s, refill 10 s).
#include <array>

#include "engine/core/Scene.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "game/framework/ActivityScene.h"
#include "game/framework/NodeMarks.h"
#include "game/games/DifferenceSpots.h"

namespace game {

class FindDifference : public ActivityScene {
 public:
  static constexpr int kFound = kUsedUpTag;  // tag of both patches of a found difference, and of
                                             // the hint button once hints look at 6-10
  static constexpr double kHintWaitSeconds = 2.4;
  static constexpr double kLevelEndSeconds = 1.0;

  static engine::RefPtr<FindDifference> create();
  static engine::RefPtr<engine::Scene> createScene();
  bool init() override;
  std::string className() const override { return "FindDifference"; }

  int foundCount() const { return foundCount_; }
  int toFind() const { return toFind_; }
  int pair() const { return pair_; }

 protected:
  bool addSprites() override;
  engine::RefPtr<engine::Scene> createNextTaskScene() override { return createScene(); }
  void onTouchBegan(engine::Vec2 point) override;
  void onTouchMoved(engine::Vec2 point) override;
  void onTouchEnded(engine::Vec2 point) override;
  // The hand presses on the first difference not yet found.
  std::optional<HintMove> hintMove() const override;

 private:
  static void advanceFindIndex();
  bool addPatches();
  bool addScorePanel();
  bool addHintButton();
  // Index 0..9 of the unfound difference whose patch (in either picture) holds the point, or -1.
  int differenceAt(engine::Vec2 point) const;
  void find(int index);
  bool hintReady() const;
  void giveHint();
  // The next difference for a hint (index 0..9), or -1.
  int hintTarget() const;
  void addHintCircle(engine::Vec2 position);

  int foundCount_ = 0;
  int toFind_ = kDifferencesPerPair;  // the number range's highest number ends the pair early
  engine::Vec2 point_;
  int pair_ = 1;
  std::array<engine::Sprite*, kDifferencesPerPair> LeftObject{};
  std::array<engine::Sprite*, kDifferencesPerPair> RightObject{};
  engine::Sprite* hintButton_ = nullptr;
  engine::Label* foundLabel_ = nullptr;
  engine::ProgressBar* hintBar_ = nullptr;
};

}  // namespace game
