#pragma once
// A bare activity for the framework tests: the skeleton with a background and the control bar,
// no content. Its next task is another DemoActivity with the same description.
#include "engine/core/Scene.h"
#include "game/framework/ActivityScene.h"

namespace testing_game {

class DemoActivity : public game::ActivityScene {
 public:
  static engine::RefPtr<DemoActivity> create(const game::ActivityDesc& desc);
  static engine::RefPtr<engine::Scene> createScene(const game::ActivityDesc& desc);
  bool init(const game::ActivityDesc& desc) { return initActivity(desc); }
  using game::ActivityScene::init;
  std::string className() const override { return "DemoActivity"; }

  int idleAnimations = 0;  // DelayTask(4) calls
  using game::ActivityScene::showLevelComplete;

  void DelayTask(int step) override;

 protected:
  bool addSprites() override { return true; }
  engine::RefPtr<engine::Scene> createNextTaskScene() override { return createScene(desc()); }
};

// The running demo activity, or null.
DemoActivity* runningDemo();

}  // namespace testing_game
