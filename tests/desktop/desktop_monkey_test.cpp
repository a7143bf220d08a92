// The monkey's watchdog and its actions, on the real game in the headless driver.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "app/automation/Script.h"
#include "app/desktop/Monkey.h"
#include "app/driver/GameDriver.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Scene.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"

namespace desktop {
namespace {

using driver::GameDriver;

// Frames of the game, each shown to the watchdog; true once it reported a soft-lock.
bool watchFor(GameDriver& game, Monkey& monkey, double seconds) {
  for (double t = 0; t < seconds; t += GameDriver::kFrameSeconds) {
    game.advance(GameDriver::kFrameSeconds);
    if (monkey.watch(GameDriver::kFrameSeconds)) return true;
  }
  return false;
}

TEST(Monkey, ASceneNothingCanReachIsASoftLockAfterThirtySeconds) {
  GameDriver game;
  Monkey monkey(1);
  engine::Director::getInstance()->replaceScene(engine::Scene::createWith(engine::Layer::create()));
  EXPECT_FALSE(watchFor(game, monkey, Monkey::kSoftLockSeconds - 1));
  EXPECT_TRUE(watchFor(game, monkey, 2));
}

TEST(Monkey, AListenerThatCanHearOrAFadeUnderWayIsNoSoftLock) {
  GameDriver game;
  Monkey monkey(1);
  auto layer = engine::Layer::create();
  auto listener = engine::EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [](const engine::Touch&) { return true; };
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(
      listener, layer.get());
  engine::Director::getInstance()->replaceScene(engine::Scene::createWith(layer));
  EXPECT_FALSE(watchFor(game, monkey, 2 * Monkey::kSoftLockSeconds));
  listener->setEnabled(false);
  // A fade of 40 s counts as a route under way all along.
  engine::Director::getInstance()->replaceScene(engine::Scene::createWith(engine::Layer::create()),
                                                40);
  EXPECT_FALSE(watchFor(game, monkey, 39));
}

TEST(Monkey, EveryActionIsAValidScriptAndTheSameSeedGivesTheSameActions) {
  GameDriver game;
  game.advance(12);  // the title screen's buttons take touches
  Monkey first(42), second(42);
  for (int i = 0; i < 300; ++i) {
    std::string a, b;
    for (const std::string& line : first.nextAction()) a += line + "\n";
    for (const std::string& line : second.nextAction()) b += line + "\n";
    ASSERT_EQ(a, b);
    ASSERT_TRUE(std::holds_alternative<automation::Script>(automation::parseScript(a))) << a;
  }
  EXPECT_GT(first.events(), 300u);
}

}  // namespace
}  // namespace desktop
