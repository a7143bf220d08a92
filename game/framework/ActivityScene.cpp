/*
 * Runs one task of an activity from construction to the hand-over to the next scene. initActivity
 * wires input, scale, content and bar; after that, checkSchedule does the per-frame work while
 * touches pass through handleTouches to the activity's virtual handlers. Answers go through report
 * to the listeners registered in answers, and endTask chooses between the level-complete face and
 * another scene. Progress and pop-up state live in the shared gameState(), so they outlast the
 * scene, while answered_ and guide_ belong to this task alone.
 */
#include "game/framework/ActivityScene.h"

#include "engine/base/Log.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchAllAtOnce.h"
#include "engine/core/Scene.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "game/framework/Feedback.h"
#include "game/framework/Guide.h"
#include "game/framework/HintHand.h"
#include "game/grownups/PlayTime.h"
#include "game/popups/PopupDepth.h"
#include "game/popups/RingAlertExtra.h"
#include "game/shell/AdmobHelper.h"
#include "game/shell/GameState.h"
#include "game/shell/ScreenManager.h"
#include "game/shell/Sound.h"

namespace game {

namespace {
// One key for both unschedule and schedule, so a repeated PlayRandomAnimation replaces its timer
// instead of adding a second.
constexpr const char* kIdleTimer = "PlayRandomAnimation";
}  // namespace

ActivityScene::~ActivityScene() = default;

void ActivityScene::onEnter() {
  Layer::onEnter();
  // The listener is a raw pointer to guide_, so initActivity must have run before the scene is
  // entered, and onExit must take the pointer out again before the guide is destroyed.
  answers::addListener(guide_.get());
}

void ActivityScene::onExit() {
  grownups::PlayTime::flush();
  answers::removeListener(guide_.get());
  guide_->stop();
  Layer::onExit();
}

std::string ActivityScene::instructionVoice(int levelNumber) {
  return "vocal_instruction_" + std::to_string(levelNumber) + ".mp3";
}

// Returns false when the layer, the bar or the content cannot be built; a missing background is
// tolerated. The touch listener has to come first because TouchStatus uses it unchecked, whereas
// controlBar_ may still be null while content is built before the bar.
bool ActivityScene::initActivity(const ActivityDesc& desc) {
  if (!Layer::init()) return false;
  desc_ = desc;
  guide_ = std::make_unique<Guide>(instructionVoice(desc_.levelNumber), [this] { showHint(); });
  engine::EventDispatcher& dispatcher = engine::Director::getInstance()->getEventDispatcher();

  touchListener_ = engine::EventListenerTouchAllAtOnce::create();
  // All three callbacks share handleTouches. Calling through a pointer to a virtual member still
  // reaches the activity's override.
  touchListener_->onTouchesBegan = [this](const std::vector<engine::Touch>& touches) {
    handleTouches(touches, &ActivityScene::onTouchBegan);
  };
  touchListener_->onTouchesMoved = [this](const std::vector<engine::Touch>& touches) {
    handleTouches(touches, &ActivityScene::onTouchMoved);
  };
  touchListener_->onTouchesEnded = [this](const std::vector<engine::Touch>& touches) {
    handleTouches(touches, &ActivityScene::onTouchEnded);
  };
  dispatcher.addEventListenerWithSceneGraphPriority(touchListener_, this);

  if (gameState().isAdActive || desc_.alwaysHideBanner) AdmobHelper::hideAd();

  engine::Director& director = *engine::Director::getInstance();
  visibleSize_ = director.getVisibleSize();
  visibleOrigin_ = director.getVisibleOrigin();
  design_ = DesignSpace::forVisibleSize(visibleSize_);
  scaleX = design_.scaleX;
  scaleY = design_.scaleY;
  uniformScale = design_.uniformScale;

  if (auto background = engine::Sprite::create(desc_.background)) {
    background->setPosition(design_.centre());
    background->setScale(scaleX, scaleY);
    addChild(background);
  }
  // Counted before addSprites, so the content already sees the number of the task it is building.
  if (desc_.counting == TaskCounting::PerTask) advanceLevelCount();

  if (desc_.contentBeforeBar && !addSprites()) return false;
  auto bar = ControlBar::create(desc_.barStyle, [this](bool enabled) { TouchStatus(enabled); });
  if (!bar) return false;
  controlBar_ = bar.get();
  addChild(bar, desc_.barDepth);
  if (!desc_.contentBeforeBar && !addSprites()) return false;
  controlBar_->SoundChecking();

  schedule([this](float dt) { checkSchedule(dt); }, "checkSchedule");

  keyListener_ = engine::EventListenerKeyboard::create();
  keyListener_->onKeyReleased = [this](engine::KeyCode key) { onKeyReleased(key); };
  // Repeats the test at the top of onKeyReleased; the two must change together.
  keyListener_->setWouldAct([this] { return controlBar_ && controlBar_->isEnabled(); });
  dispatcher.addEventListenerWithSceneGraphPriority(keyListener_, this);
  return true;
}

// Keeps the count in 1..kTasksPerLevel: from kTasksPerLevel it steps one past the end and wraps to
// 1.
void ActivityScene::advanceLevelCount() {
  int& count = gameState().LevelCount;
  ++count;
  if (count == kTasksPerLevel + 1) count = 1;
}

void ActivityScene::handleTouches(const std::vector<engine::Touch>& touches,
                                  void (ActivityScene::*handler)(engine::Vec2)) {
  if (touches.empty()) return;
  // Position and finger are stored before the handler runs, so touchId() is already right inside
  // it. Further touches in the same event are dropped.
  touchPoint_ = touches.front().getLocation();
  touchId_ = touches.front().getId();
  if (handler == &ActivityScene::onTouchBegan) guide_->onTouch();
  (this->*handler)(touchPoint_);
}

void ActivityScene::TouchStatus(bool enabled) {
  touchListener_->setEnabled(enabled);
  if (controlBar_) controlBar_->setEnabled(enabled);
}

bool ActivityScene::isTouchEnabled() const { return touchListener_ && touchListener_->isEnabled(); }

void ActivityScene::checkSchedule(float dt) {
  grownups::PlayTime::add(dt);
  // resting_ is set only when onRest succeeds. After a failure the next frame tries again; after a
  // success it is not called twice.
  if (!resting_ && grownups::PlayTime::isOverDailyLimit()) {
    resting_ = ScreenManager::onRest();  // the grown-ups' daily limit is reached
    if (resting_) TouchStatus(false);
  }
  if (gameState().RingIndex == kPopupClosed) {
    // The signal is consumed here. Left standing, it would switch input back on every frame and
    // undo any later TouchStatus(false).
    gameState().RingIndex = kNoPopupSignal;
    TouchStatus(true);
  }
  // Comes after the pop-up check, so the guide sees this frame's final input state.
  guide_->update(dt, isTouchEnabled());
  onCheckSchedule();
}

void ActivityScene::reportMiss() { guide_->onAnswer(false); }

void ActivityScene::showHint() {
  // The move is asked for when the hint is due, so it fits the task's present state. Without a
  // move, neither the hand nor onHintShown follows.
  const std::optional<HintMove> move = hintMove();
  if (!move) return;
  hint_hand::showMove(*this, *move, uniformScale, kHintDepth);
  onHintShown();
}

void ActivityScene::onKeyReleased(engine::KeyCode) {
  // A disabled bar also blocks the key, so no second exit card is raised while a pop-up has input
  // switched off.
  if (!controlBar_ || !controlBar_->isEnabled()) return;
  sound::playClick();
  onBackPressed();
  TouchStatus(false);
  raisePopup(RingAlertExtra::kExitFace, kPopupDepth);
}

void ActivityScene::raisePopup(int face, int depth) {
  // The face travels through shared state, not as an argument, so raising another pop-up changes
  // the face for one that is still up.
  gameState().AlertIndexEx = face;
  if (auto popup = RingAlertExtra::create()) addChild(popup, depth);
}

void ActivityScene::reportAnswer(int number, bool right) { report(number, right, false); }

void ActivityScene::reportPractice(int number) { report(number, true, true); }

void ActivityScene::report(int number, bool right, bool practice) {
  // Must precede the bitset calls, since test and set throw on an index beyond the last bit. The
  // set has kHighestNumber + 1 bits, so a number is its own index and bit 0 stays unused.
  if (number < 1 || number > kHighestNumber) {
    engine::Log::error("%s: answer about number %d ignored", desc_.name, number);
    return;
  }
  const auto index = static_cast<size_t>(number);
  // Read before the bit is set. If 7 is answered wrongly and then rightly, the reports carry
  // firstTry true, then false. Practice sets the bit as well.
  const bool firstTry = !answered_.test(index);
  answered_.set(index);
  // In the event log too, so that a script's run shows what was answered, frame by frame.
  engine::recordEvent("answer", {{"activity", desc_.name},
                                 {"number", number},
                                 {"right", right},
                                 {"firstTry", firstTry},
                                 {"practice", practice}});
  answers::report({.activity = desc_.id,
                   .number = number,
                   .right = right,
                   .firstTry = firstTry,
                   .practice = practice});
}

// Other steps do nothing here, so an override must pass step 3 on for the task to end.
void ActivityScene::DelayTask(int step) {
  if (step == 3) endTask();
}

bool ActivityScene::isLevelComplete() const {
  const int count = gameState().LevelCount;
  switch (desc_.counting) {
    case TaskCounting::PerTask:
      return count == kTasksPerLevel;
    case TaskCounting::JoinDots:
      return count ==
             (gameState().Count_no == kFirstDotsLevel ? kTasksPerLevel : kSecondDotsLevelTasks);
    case TaskCounting::NotUsed:
      // These activities call for the end themselves, so endTask goes straight to the
      // level-complete face.
      return true;
  }
  return true;
}

void ActivityScene::endTask() {
  // Silences the guide before the scene changes or the pop-up appears.
  guide_->stop();
  TouchStatus(false);
  if (isLevelComplete()) {
    showLevelComplete();
    return;
  }
  ScreenManager::goToScene(createNextTaskScene());
}

void ActivityScene::showLevelComplete() {
  TouchStatus(false);
  // Must come before raisePopup: it removes every RingAlertExtra child, and would take the new
  // level-complete face too.
  closeExitConfirmation();
  raisePopup(RingAlertExtra::kLevelCompleteFace, kLevelCompleteDepth);
}

// The back key still works while a task's closing sequence runs. Both faces answer by
// AlertIndexEx, so an exit card left over the level-complete face would take its taps as the
// level-complete buttons (its close button starting the next level unseen).
void ActivityScene::closeExitConfirmation() {
  // Collected first because removing a child changes the list being walked.
  std::vector<engine::Node*> popups;
  for (const auto& child : getChildren()) {
    if (dynamic_cast<RingAlertExtra*>(child.get())) popups.push_back(child.get());
  }
  for (engine::Node* popup : popups) popup->removeFromParent();
}

void ActivityScene::DelaySound(int step) {
  // spokenNumber_ is passed by reference; step 3 advances it, and the scene keeps the new value
  // for the next call.
  feedback::DelaySound(step, answerNumber_, spokenNumber_);
}

void ActivityScene::DelayParticle(int kind, engine::Node* parent, engine::Vec2 point) {
  feedback::DelayParticle(kind, parent, point);
}

void ActivityScene::PlayRandomAnimation() {
  // The base DelayTask ignores step 4, so this shows something only where an activity overrides
  // it. Re-registering the timer restarts the full interval from this call.
  DelayTask(4);
  unschedule(kIdleTimer);
  schedule([this](float) { PlayRandomAnimation(); }, static_cast<float>(kIdleAnimationSeconds),
           kIdleTimer);
}

}  // namespace game
