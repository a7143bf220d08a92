#pragma once
// The skeleton every activity is built on: construction with the design scale, the background,
// the control bar, input wiring and gating, the back key, and the chaining of tasks into levels.
// An activity's own class holds only its content and rules (addSprites, its touch logic, its
// numbered DelayTask steps); where an activity departs from the skeleton, its ActivityDesc says
// so, and the departures are visible in one table (see ActivityDesc).
//
// Creation hook, in order: listener for touches; hide the banner when adverts are on (always for
// the memory match); design scale; background at (512, 384) stretched; LevelCount + 1 (6 -> 1)
// for the task-based activities; control bar, content, SoundChecking (the memory match builds its
// content first); the per-frame checkSchedule; the key listener.
//
// Input gating: TouchStatus(false) switches the touch listener and the control bar off together;
// a closing pop-up sets RingIndex to 20 and checkSchedule switches them on again.
//
// Tasks: one scene instance plays one task; step 3 of DelayTask ends it, with the level-complete
// pop-up when the level is complete, else with a fresh scene of the same activity.
#include <bitset>
//
// Help: each task has a Guide that hears the first touch, the answers and the misses, says the
// activity's instruction ("vocal_instruction_%d.mp3", %d = LevelNumber) to a child who seems lost
// and shows the hint the activity describes in hintMove().
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchAllAtOnce.h"
#include "engine/scene/Layer.h"
#include "game/framework/ActivityDesc.h"
#include "game/framework/ControlBar.h"
#include "game/framework/Guide.h"
#include "game/framework/HintMove.h"
#include "game/shell/DesignSpace.h"

namespace engine {
class Scene;
}  // namespace engine

namespace game {

class ActivityScene : public engine::Layer {
 public:
  static constexpr int kLevelCompleteDepth = 55;
  static constexpr double kIdleAnimationSeconds = 5.0;
  static constexpr int kHintDepth = 54;  // over the content and the bar, under the pop-ups

  ~ActivityScene() override;
  // The guide hears answers while the scene runs.
  void onEnter() override;
  // Writes the time played so far; the guide falls silent.
  void onExit() override;

  // On or off together: the touch listener and the control bar.
  void TouchStatus(bool enabled);
  // Per frame: a closed pop-up (RingIndex 20) gives input back; the frame counts as time played.
  void checkSchedule(float dt);
  // The activity's numbered steps; the skeleton handles step 3 (end of the task).
  virtual void DelayTask(int step);

  // Feedback, on this scene's answer and spoken number.
  void DelaySound(int step);
  void DelayParticle(int kind, engine::Node* parent, engine::Vec2 point);
  // Runs DelayTask(4) now and every kIdleAnimationSeconds from now on.
  void PlayRandomAnimation();

  const ActivityDesc& desc() const { return desc_; }
  ControlBar* controlBar() const { return controlBar_; }
  bool isTouchEnabled() const;
  // The finger of the first touch of each event, so that an activity can follow one finger through
  // a drag.
  int touchId() const { return touchId_; }
  const Guide& guide() const { return *guide_; }
  // "vocal_instruction_%d.mp3"
  static std::string instructionVoice(int levelNumber);

 protected:
  // The creation hook of every activity: the skeleton's steps with the activity's departures.
  bool initActivity(const ActivityDesc& desc);

  // The activity's content (pictures, characters, the task).
  virtual bool addSprites() = 0;
  // A fresh scene of the same activity, for the next task.
  virtual engine::RefPtr<engine::Scene> createNextTaskScene() = 0;
  // The first touch of each event, in scene coordinates.
  virtual void onTouchBegan(engine::Vec2 point) {}
  virtual void onTouchMoved(engine::Vec2 point) {}
  virtual void onTouchEnded(engine::Vec2 point) {}
  // Extra work of checkSchedule (the memory match's level-end check).
  virtual void onCheckSchedule() {}
  // Just before the exit confirmation is raised by the back key.
  virtual void onBackPressed() {}
  // Where the hint's hand shows the right move now; nullopt: no hint.
  virtual std::optional<HintMove> hintMove() const { return std::nullopt; }
  // The hint's hand has just appeared.
  virtual void onHintShown() {}

  // Step 3: end the task.
  void endTask();
  // The level-complete face over this scene at depth 55; an exit confirmation still up goes first.
  void showLevelComplete();
  void closeExitConfirmation();
  // Raises the in-game pop-up with the given face over this scene.
  void raisePopup(int face, int depth);
  // The child's answer to the question about number (1..10): every right or wrong answer of an
  // activity goes through here, so that the progress record and spoken help hear it.
  void reportAnswer(int number, bool right);
  // The child met number where no answer could have been wrong (a difference found, a numeral
  // traced): the record counts it as met, never as right.
  void reportPractice(int number);
  // A touch that met nothing to answer where the activity has no wrong answer of its own (a tap
  // beside the differences, beside the dot to start from): only the guide hears it.
  void reportMiss();

  engine::Size visibleSize_;
  engine::Vec2 visibleOrigin_;
  float scaleX = 1;
  float scaleY = 1;
  float uniformScale = 1;
  DesignSpace design_;
  int answerNumber_ = 0;  // the number the task asks for
  int spokenNumber_ = 0;  // the counting voice's last number

 private:
  bool resting_ = false;  // left for "time to rest"
  void report(int number, bool right, bool practice);
  void handleTouches(const std::vector<engine::Touch>& touches,
                     void (ActivityScene::*handler)(engine::Vec2));
  void onKeyReleased(engine::KeyCode key);
  bool isLevelComplete() const;
  void advanceLevelCount();
  void showHint();

  ActivityDesc desc_;
  engine::RefPtr<engine::EventListenerTouchAllAtOnce> touchListener_;
  engine::RefPtr<engine::EventListenerKeyboard> keyListener_;
  ControlBar* controlBar_ = nullptr;
  engine::Vec2 touchPoint_;
  int touchId_ = 0;
  std::bitset<kHighestNumber + 1>
      answered_;  // numbers whose question this task has had an answer to
  std::unique_ptr<Guide> guide_;
};

}  // namespace game
