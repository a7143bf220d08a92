/*
 * Makes the demo activity and its scene, counts its idle-animation calls for the tests, and finds
 * the activity in the running scene.
 */
#include "DemoActivity.h"

#include "engine/base/Create.h"
#include "engine/director/Director.h"

namespace testing_game {

engine::RefPtr<DemoActivity> DemoActivity::create(const game::ActivityDesc& desc) {
  return engine::create<DemoActivity>(desc);
}

engine::RefPtr<engine::Scene> DemoActivity::createScene(const game::ActivityDesc& desc) {
  return engine::Scene::createWith(create(desc));
}

void DemoActivity::DelayTask(int step) {
  // Step 4 is counted and still handed on, so the base class sees each step.
  if (step == 4) ++idleAnimations;
  ActivityScene::DelayTask(step);
}

DemoActivity* runningDemo() {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene || scene->getChildrenCount() == 0) return nullptr;
  // The activity has to be the scene's first child; for a layer of another type the cast gives
  // null.
  return dynamic_cast<DemoActivity*>(scene->getChildren().front().get());
}

}  // namespace testing_game
