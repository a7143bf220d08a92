/*
 * Builds the activity picker and carries a tap on a tile through to its activity. init lays out
 * the pictures and the transparent buttons, then the touch listener, the control bar, a per-frame
 * check and the key listener; TouchStatus needs the touch listener, so that comes before the bar,
 * which calls back into TouchStatus. A tap stores LevelNumber in the shared game state and turns
 * input off, and after a delay Next_Wait reads the number back to open the activity. A route that
 * fails turns input on again.
 */
#include "game/screens/LevelSelect.h"

#include <string>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/director/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/popups/MyAds.h"
#include "game/screens/PickerTiles.h"
#include "game/shell/AdmobHelper.h"
#include "game/shell/GameState.h"
#include "game/shell/LevelNumbers.h"
#include "game/shell/ScreenManager.h"
#include "game/shell/Sound.h"

namespace game {

namespace {

struct Tile {
  int activity;  // the button's tag and LevelNumber
  engine::Vec2 position;
};
// Listed in reading order of the grid, not by activity number; addTiles files each button under
// its activity instead. Count and pair comes first but is activity 5, so its button lands in slot
// 4.
const Tile kTiles[kActivityCount] = {
    {level_number::kMakeCountPair, {230, 617}},   {level_number::kNumberCounting, {512, 617}},
    {level_number::kMatchCard, {798, 617}},       {level_number::kFindDifference, {230, 374}},
    {level_number::kCompletePattern, {512, 374}}, {level_number::kJoinDots, {798, 374}}};

constexpr float kNoPressZoom = 0.001f;

}  // namespace

engine::RefPtr<LevelSelect> LevelSelect::create() { return engine::create<LevelSelect>(); }

engine::RefPtr<engine::Scene> LevelSelect::createScene() {
  return engine::Scene::createWith(create());
}

LevelSelect::~LevelSelect() = default;

bool LevelSelect::init() {
  if (!Layer::init()) return false;
  GameState& state = gameState();
  if (state.isAdActive) {
    AdmobHelper::showAd();
    AdmobHelper::loadAdmob();
  }
  // The strip is optional: the picker is built without it, whereas a missing tile or bar makes
  // init fail.
  if (auto ads = MyAds::create()) addChild(ads, kHouseAdsDepth, kHouseAdsTag);

  design_ = DesignSpace::fromVisibleSize();
  state.SelectedPicture = 0;
  state.LevelCount = 0;
  state.isOnlyOnce = false;
  state.FindIndex = 0;

  if (!addTiles()) return false;
  addTouchListener();

  auto bar = ControlBar::create(BarStyle::Picker, [this](bool enabled) { TouchStatus(enabled); });
  if (!bar) return false;
  controlBar_ = bar.get();
  addChild(bar, kBarDepth);
  controlBar_->SoundChecking();

  schedule([this](float dt) { checkSchedule(dt); }, "checkSchedule");
  keyListener_ = engine::EventListenerKeyboard::create();
  keyListener_->onKeyReleased = [this](engine::KeyCode key) { onKeyReleased(key); };
  // Matches the check in onKeyReleased, so the listener reports that a key would act only while it
  // really would.
  keyListener_->setWouldAct([this] { return controlBar_ && controlBar_->isEnabled(); });
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(
      keyListener_, this);
  return true;
}

bool LevelSelect::addTiles() {
  auto background = engine::Sprite::create("BG_selection.png");
  auto overlay = engine::Sprite::create("BG_selection1.png");
  if (!background || !overlay) return false;
  for (engine::Sprite* picture : {background.get(), overlay.get()}) {
    picture->setPosition(design_.centre());
    picture->setScale(design_.scaleX, design_.scaleY);
  }
  addChild(background, 0);
  // Depth 15 puts the overlay above the control bar at 10 as well as above the tiles at 0.
  addChild(overlay, kOverlayDepth);

  for (int i = 0; i < kActivityCount; ++i) {
    auto button = engine::Button::create("BT_select.png");
    if (!button) return false;
    button->setOpacity(0);
    button->setZoomScale(kNoPressZoom);
    button->setScale(design_.uniformScale);
    button->setPosition(design_.point(kTiles[i].position.x, kTiles[i].position.y));
    button->setTag(kTiles[i].activity);
    button->setClickHandler([this](engine::Button* tapped) { onLevel(tapped); });
    // Activities count from 1 and slots from 0. An activity outside 1 to kActivityCount would
    // write outside the array, and a duplicate would leave a null slot for the loops that switch
    // the tiles on and off.
    activityButtons_[kTiles[i].activity - 1] = button.get();
    addChild(button, 0);
  }
  auto tiles = PickerTiles::create(design_);
  if (!tiles) return false;
  addChild(tiles, 0);
  return true;
}

void LevelSelect::addTouchListener() {
  touchListener_ = engine::EventListenerTouchAllAtOnce::create();
  // It only notes where the finger is, for the log: the tiles and the bar are the buttons.
  touchListener_->setWouldAct([] { return false; });
  touchListener_->onTouchesBegan = [this](const std::vector<engine::Touch>& touches) {
    recordTouch(touches);
  };
  touchListener_->onTouchesMoved = [this](const std::vector<engine::Touch>& touches) {
    recordTouch(touches);
  };
  touchListener_->onTouchesEnded = [this](const std::vector<engine::Touch>& touches) {
    recordTouch(touches);
    if (touches.empty()) return;
    engine::Log::info("Move: X= %f  and  Y=%f", touchWorld_.x, touchWorld_.y);
    engine::Log::info("temp: X= %f  and  Y=%f", touchLocal_.x, touchLocal_.y);
  };
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(
      touchListener_, this);
}

void LevelSelect::recordTouch(const std::vector<engine::Touch>& touches) {
  if (touches.empty()) return;
  touchWorld_ = touches.front().getLocation();
  touchLocal_ = convertToNodeSpace(touchWorld_);
}

void LevelSelect::onLevel(engine::Button* button) {
  // Stored before the delay because Next_Wait and the voice's file name both read it: activity 3
  // plays vocal_selection_3.mp3.
  gameState().LevelNumber = button->getTag();
  TouchStatus(false);
  runAction(engine::Sequence::create(engine::DelayTime::create(kRouteDelaySeconds),
                                     engine::CallFunc::create(this, [this] { Next_Wait(1); })));
  // TouchStatus does not reach the tiles; without this loop a second tap within the delay would
  // queue another Next_Wait.
  for (engine::Button* tile : activityButtons_) tile->setTouchEnabled(false);
  // At the tile's centre, beside the button rather than inside it: the button is fully
  // transparent, and a child would be too.
  if (auto burst = engine::ParticleSystem::create("success.plist")) {
    burst->setPosition(button->getPosition());
    addChild(burst, button->getLocalZOrder());
  }
  sound::playVoice("vocal_selection_" + std::to_string(gameState().LevelNumber) + ".mp3");
}

void LevelSelect::Next_Wait(int step) {
  // openActivity runs only for step 1. On success nothing is switched back on, since the picker is
  // being left; on failure the lines below undo what onLevel switched off.
  if (step != 1 || ScreenManager::openActivity(gameState().LevelNumber)) return;
  // The activity could not be built (the router said why): the picker plays on.
  gameState().LevelNumber = level_number::kNone;
  for (engine::Button* tile : activityButtons_) tile->setTouchEnabled(true);
  TouchStatus(true);
}

void LevelSelect::TouchStatus(bool enabled) {
  touchListener_->setEnabled(enabled);
  if (controlBar_) controlBar_->setEnabled(enabled);
}

bool LevelSelect::isTouchEnabled() const { return touchListener_ && touchListener_->isEnabled(); }

void LevelSelect::checkSchedule(float) {
  if (gameState().RingIndex != kPopupClosed) return;
  // Clearing the signal makes one closed pop-up count once; left in place it would turn input on
  // again in every frame, even after a tap had turned it off.
  gameState().RingIndex = kNoPopupSignal;
  TouchStatus(true);
}

void LevelSelect::onKeyReleased(engine::KeyCode) {
  if (!controlBar_ || !controlBar_->isEnabled()) return;
  sound::playClick();
  TouchStatus(false);
  // Input is off while the route is tried and comes back only if the title screen could not be
  // opened.
  if (!ScreenManager::onSplash()) TouchStatus(true);
}

}  // namespace game
