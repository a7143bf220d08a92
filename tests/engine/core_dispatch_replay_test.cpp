// A scripted session on the headless backend: touches, keys, random draws, timers, actions and a
// fade transition. Two runs with the same seed and inputs must give the same event log, byte for
// byte; the log is what bug reports are replayed against.
#include <gtest/gtest.h>

#include <string>

#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Sequence.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchAllAtOnce.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Scene.h"
#include "engine/director/Director.h"

namespace engine {
namespace {

// A scene with a swallowing "button" on the left third, a layer-wide multi-touch listener that
// moves a marker by a random amount, a 0.1 s timer drawing random numbers, and the back key
// fading to the next scene.
RefPtr<Scene> makeScene(const std::string& name, RefPtr<Scene> next) {
  RefPtr<Scene> scene = Scene::create();
  RefPtr<Node> marker = Node::create();
  Node* markerNode = marker.get();
  scene->addChild(std::move(marker));
  EventDispatcher& dispatcher = Director::getInstance()->getEventDispatcher();

  auto button = EventListenerTouchOneByOne::create();
  button->setSwallowTouches(true);
  button->onTouchBegan = [name](const Touch& touch) {
    const bool hit = touch.getLocation().x < 160;
    recordEvent("button", {{"scene", name}, {"id", touch.getId()}, {"hit", hit}});
    return hit;
  };
  button->onTouchEnded = [name](const Touch& touch) {
    recordEvent("buttonUp", {{"scene", name}, {"x", static_cast<double>(touch.getLocation().x)}});
  };
  dispatcher.addEventListenerWithSceneGraphPriority(button, markerNode);

  auto layer = EventListenerTouchAllAtOnce::create();
  layer->onTouchesEnded = [name, markerNode](const std::vector<Touch>& touches) {
    const Vec2 by(static_cast<float>(Random::shared().next() % 50), 0);
    recordEvent("layerUp", {{"scene", name}, {"count", static_cast<int>(touches.size())}});
    markerNode->runAction(Sequence::create(
        MoveBy::create(0.3, by), CallFunc::create([=] {
          recordEvent("moved",
                      {{"scene", name}, {"x", static_cast<double>(markerNode->getPositionX())}});
        })));
  };
  dispatcher.addEventListenerWithSceneGraphPriority(layer, scene.get());

  auto keys = EventListenerKeyboard::create();
  keys->onKeyReleased = [name, next](KeyCode key) {
    recordEvent("key", {{"scene", name}, {"key", keyCodeName(key)}});
    if (key == KeyCode::Back && next) Director::getInstance()->replaceScene(next, 0.5);
  };
  dispatcher.addEventListenerWithSceneGraphPriority(keys, scene.get());

  scene->schedule(
      [name](float) {
        recordEvent("tick", {{"scene", name},
                             {"draw", static_cast<int64_t>(Random::shared().next() % 100)}});
      },
      0.1f, "tick");
  return scene;
}

std::string playSession(uint32_t seed) {
  Director::destroyInstance();
  std::string log;
  {
    HeadlessBackend backend({.size = {480, 320}, .seed = seed});
    backend.install();
    Log::setEcho(false);
    Director* director = Director::getInstance();
    EventDispatcher& input = director->getEventDispatcher();
    director->runWithScene(makeScene("first", makeScene("second", nullptr)));

    backend.advance(0.35);
    input.touchesBegan({{0, {100, 50}}, {1, {300, 50}}});  // button and layer together
    backend.advance(1.0 / 60);
    input.touchesMoved({{0, {120, 60}}, {1, {310, 70}}});
    input.touchesEnded({{0, {120, 60}}, {1, {310, 70}}});
    backend.advance(0.5, 1.0 / 30);
    input.keyReleased(KeyCode::Back);
    backend.advance(0.1);
    input.touchesBegan({{2, {400, 100}}});  // during the fade: never delivered
    backend.advance(0.2);
    input.touchesEnded({{2, {400, 100}}});
    backend.advance(0.4, 0.013);  // an irregular frame length
    input.touchesBegan({{3, {200, 200}}});
    input.touchesEnded({{3, {210, 190}}});
    input.touchesEnded({{3, {210, 190}}});  // a second lift: one log line
    backend.advance(0.6);

    for (const Event& event : backend.eventLog().events()) log += event.toJson() + "\n";
    Director::destroyInstance();
  }
  Log::setEcho(true);
  return log;
}

size_t countOf(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(DispatchReplayTest, SameSeedAndInputsGiveTheSameLogByteForByte) {
  const std::string first = playSession(7);
  const std::string second = playSession(7);
  EXPECT_EQ(first, second);

  // The session did what it was scripted to do, so the equality above means something.
  EXPECT_EQ(countOf(first, R"("type":"button")"), 3u) << first;  // fingers 0, 1 and 3
  EXPECT_EQ(countOf(first, R"("type":"buttonUp","scene":"first")"), 1u);
  EXPECT_EQ(countOf(first, R"("type":"layerUp","scene":"first","count":1)"), 1u);
  EXPECT_EQ(countOf(first, R"("type":"layerUp","scene":"second","count":1)"), 1u);
  EXPECT_EQ(countOf(first, R"("id":2)"), 0u);  // the touch during the fade
  EXPECT_EQ(countOf(first, R"("type":"moved")"), 2u);
  EXPECT_GT(countOf(first, R"("type":"tick","scene":"second")"), 10u);
  EXPECT_EQ(countOf(first, "touch 3 ended but is not down"), 1u);
}

TEST(DispatchReplayTest, AnotherSeedGivesAnotherLog) { EXPECT_NE(playSession(7), playSession(8)); }

}  // namespace
}  // namespace engine
