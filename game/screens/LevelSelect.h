#pragma once
// The activity picker: six tiles on a 3 x 2 grid, a control bar and the house-ad strip. What the
// child sees of a tile is the background art and its moving pieces (PickerTiles); what it touches
// is a transparent button over it, tagged with the activity's number:
//
//   5 count and pair    3 number counting     1 memory match
//   2 find difference   4 complete pattern    6 join the dots
//
// A tap sets LevelNumber, bursts and speaks, makes every tile untouchable and opens the activity
// 2 s later, so a second tap cannot start a second route. Building the picker resets the
// activities' progress (SelectedPicture, LevelCount, isOnlyOnce, FindIndex). Home and the back
// key lead to the title screen.
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchAllAtOnce.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "game/framework/ControlBar.h"
#include "game/shell/DesignSpace.h"
#include "game/shell/LevelNumbers.h"

namespace engine {
class Scene;
}  // namespace engine

namespace game {

class LevelSelect : public engine::Layer {
 public:
  static constexpr float kRouteDelaySeconds = 2;
  static constexpr int kBarDepth = 10;
  static constexpr int kOverlayDepth = 15;
  static constexpr int kHouseAdsDepth = 105;
  static constexpr int kHouseAdsTag = 500;

  static engine::RefPtr<LevelSelect> create();
  static engine::RefPtr<engine::Scene> createScene();
  ~LevelSelect() override;
  bool init() override;
  std::string className() const override { return "LevelSelect"; }

  // Click handler of the tile buttons.
  void onLevel(engine::Button* button);
  // Step 1 opens the activity LevelNumber names; other steps do nothing.
  void Next_Wait(int step);
  // The touch listener and the control bar together; the tiles are not affected.
  void TouchStatus(bool enabled);
  // Per frame: a closed pop-up (RingIndex 20) gives input back.
  void checkSchedule(float dt);

  bool isTouchEnabled() const;
  ControlBar* controlBar() const { return controlBar_; }
  // Tile of activity 1 to 6.
  engine::Button* activityButton(int activity) const { return activityButtons_[activity - 1]; }

 private:
  bool addTiles();
  void addTouchListener();
  void recordTouch(const std::vector<engine::Touch>& touches);
  void onKeyReleased(engine::KeyCode key);

  DesignSpace design_;
  engine::Vec2 touchWorld_, touchLocal_;
  engine::Button* activityButtons_[kActivityCount] = {};
  ControlBar* controlBar_ = nullptr;
  engine::RefPtr<engine::EventListenerTouchAllAtOnce> touchListener_;
  engine::RefPtr<engine::EventListenerKeyboard> keyListener_;
};

}  // namespace game
