/*
 * Drives the director frame by frame and checks scene changes with and without a fade, the stopped
 * loop, its settings and the fit after a resize. Journal scenes hold a node that notes its name in
 * a shared list when drawn, so the list a frame returns tells which scene was shown. The fixture
 * also adds up its own clock, against which the fade's timing is judged. The director is a single
 * shared instance, so it is destroyed after each test and the next one starts afresh.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/actions/MoveActions.h"
#include "engine/base/WeakPtr.h"
#include "engine/core/Scene.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "tests/engine/base_LogCapture.h"
#include "tests/engine/scene_DrawJournal.h"

namespace engine {
namespace {

using testing::InertRenderer;
using testing::NamedNode;

// A scene whose content notes its name when drawn, and which counts its enter/exit calls.
class JournalScene : public Scene {
 public:
  // The list stays the caller's: the scene's node writes into it at each draw, so it has to
  // outlive the scene's last frame.
  static RefPtr<JournalScene> make(const std::string& name, std::vector<std::string>& drawn) {
    RefPtr<JournalScene> scene(new JournalScene);
    scene->init();
    scene->addChild(makeRef<NamedNode>(name, drawn));
    return scene;
  }
  void onEnter() override {
    Scene::onEnter();
    ++enters;
  }
  void onExit() override {
    Scene::onExit();
    ++exits;
  }
  // A scene shown once ends with 1 and 1; a second enter would mean that the end of a fade started
  // it again.
  int enters = 0, exits = 0;
};

class DirectorTest : public ::testing::Test {
 protected:
  DirectorTest() { director().setRenderer(&renderer); }
  // This body runs before the members are destroyed, so the director goes while the renderer it
  // was given still exists.
  ~DirectorTest() override { Director::destroyInstance(); }

  static Director& director() { return *Director::getInstance(); }

  // One frame; what was drawn in it.
  std::vector<std::string> frame(double dt) {
    // Without this, names drawn in earlier frames would be returned again.
    drawn.clear();
    now += dt;
    director().mainLoop(dt);
    return drawn;
  }

  InertRenderer renderer;
  std::vector<std::string> drawn;
  double now = 0;
};

TEST_F(DirectorTest, FadeShowsTheOldSceneThenTheNewAndReleasesTheOldAtTheEnd) {
  // 0.07 divides neither 0.25 nor 0.5: the new scene first shows at 0.28 and the fade ends at
  // 0.56, so both limits are passed inside a frame.
  for (double dt : {1.0 / 30, 1.0 / 60, 1.0 / 144, 0.07}) {
    RefPtr<JournalScene> first = JournalScene::make("old", drawn);
    director().runWithScene(first);
    WeakPtr<JournalScene> old(first.get());
    // With the test's own reference gone, the weak pointer tells when the director has let go of
    // the old scene.
    first = nullptr;
    frame(dt);
    RefPtr<JournalScene> next = JournalScene::make("new", drawn);
    director().replaceScene(next, 0.5);
    EXPECT_EQ(frame(dt), (std::vector<std::string>{"old"})) << dt;  // starts at the frame's end
    ASSERT_TRUE(director().isInTransition());
    EXPECT_EQ(next->enters, 1);  // the new scene runs from the start of the fade
    const double start = now;
    while (now - start < 0.25 - 1e-6 - dt) EXPECT_EQ(frame(dt), (std::vector<std::string>{"old"}));
    while (director().isInTransition()) {
      EXPECT_TRUE(director().getEventDispatcher().isInputBlocked());
      const std::vector<std::string> shown = frame(dt);
      const double elapsed = now - start;
      // The scenes change places at half of the 0.5 seconds; 1e-6 absorbs the rounding of the
      // summed clock.
      const char* expected = elapsed < 0.25 - 1e-6 ? "old" : "new";
      EXPECT_EQ(shown, (std::vector<std::string>{expected})) << dt << " at " << elapsed;
      if (elapsed < 0.5 - 1e-6) {
        EXPECT_FALSE(old.expired()) << dt;
      }
      // Stops the test if the fade never ends, where the loop would otherwise run forever.
      ASSERT_LT(elapsed, 1);
    }
    // Ended in the first frame that reached the duration.
    EXPECT_GE(now - start, 0.5 - 1e-6) << dt;
    // The time before the last frame must still be short of the duration: with 0.07 that is 0.56 -
    // 0.07 = 0.49.
    EXPECT_LT(now - start - dt, 0.5 - 1e-6) << dt;
    EXPECT_TRUE(old.expired()) << dt;
    EXPECT_EQ(director().getRunningScene(), next.get());
    EXPECT_EQ(next->enters, 1);
    EXPECT_FALSE(director().getEventDispatcher().isInputBlocked());
    EXPECT_EQ(frame(dt), (std::vector<std::string>{"new"}));
    // The next frame length needs a director without a running scene. The new instance knows no
    // renderer, so it is set again, and destroying the old one must have exited the scene it was
    // running.
    Director::destroyInstance();
    director().setRenderer(&renderer);
    EXPECT_EQ(next->exits, 1);
  }
}

TEST_F(DirectorTest, ReplaceWithoutFadeSwitchesAtTheEndOfTheFrame) {
  RefPtr<JournalScene> first = JournalScene::make("a", drawn);
  director().runWithScene(first);
  EXPECT_EQ(first->enters, 1);
  RefPtr<JournalScene> second = JournalScene::make("b", drawn);
  director().replaceScene(second);
  // replaceScene only notes the wish; the old scene stays the running one until the next frame.
  EXPECT_EQ(director().getRunningScene(), first.get());
  EXPECT_EQ(frame(0.1), (std::vector<std::string>{"b"}));
  EXPECT_EQ(first->exits, 1);
  EXPECT_EQ(first->refCount(), 1);  // only this test holds it now
  EXPECT_EQ(second->enters, 1);
}

TEST_F(DirectorTest, EnteringAScreenIsRecordedOnceEvenBehindAFade) {
  testing::LogCapture logs;
  director().runWithScene(JournalScene::make("a", drawn));
  director().replaceScene(JournalScene::make("b", drawn), 0.2);
  for (int i = 0; i < 10; ++i) frame(0.05);
  const std::vector<Event> scenes = logs.events().ofType("scene");
  // One event for a and one for b: the fade itself adds none, nor does b coming out from behind
  // it. The ten frames last 0.5 seconds, well past the 0.2 of the fade.
  ASSERT_EQ(scenes.size(), 2u);
  EXPECT_EQ(scenes[1].text("class"), "Scene");
  EXPECT_EQ(scenes[1].text("screen"), "Node");
}

TEST_F(DirectorTest, SceneAskedForDuringAFadeFollowsWhenTheFadeEnds) {
  director().runWithScene(JournalScene::make("a", drawn));
  RefPtr<JournalScene> b = JournalScene::make("b", drawn);
  RefPtr<JournalScene> c = JournalScene::make("c", drawn);
  director().replaceScene(b, 0.2);
  frame(0.05);
  director().replaceScene(c);
  while (director().isInTransition() && now < 1) frame(0.05);
  EXPECT_EQ(director().getRunningScene(), c.get());
  // b had already entered when its fade began, so it must also exit once before c takes over.
  EXPECT_EQ(b->enters, 1);
  EXPECT_EQ(b->exits, 1);
  EXPECT_EQ(c->enters, 1);
}

TEST_F(DirectorTest, BlackCoversTheMiddleOfTheFade) {
  director().runWithScene(JournalScene::make("a", drawn));
  director().replaceScene(JournalScene::make("b", drawn), 1.0);
  // This frame only starts the fade; its 0.01 seconds do not count towards the times below.
  frame(0.01);
  auto* fade = dynamic_cast<TransitionFade*>(director().getRunningScene());
  ASSERT_NE(fade, nullptr);
  const Node* black = fade->getChildren().front().get();
  // Black rises to 255 in the first half and falls in the second, so a quarter from either end it
  // is at 255 / 2 = 127.5, near 128.
  const std::vector<std::pair<double, int>> opacityAt = {{0.25, 128}, {0.5, 255}, {0.75, 128}};
  double at = 0;
  for (const auto& [time, opacity] : opacityAt) {
    for (; at < time - 1e-9; at += 0.05) frame(0.05);
    EXPECT_NEAR(black->getOpacity(), opacity, 1) << time;
  }
}

TEST_F(DirectorTest, StoppedLoopRunsNoTimersOrActionsButPostedFunctionsStillRun) {
  RefPtr<Scene> scene = Scene::create();
  director().runWithScene(scene);
  int ticks = 0;
  scene->schedule([&ticks](float) { ++ticks; }, "tick");
  scene->runAction(MoveBy::create(1, {100, 0}));
  director().stopAnimation();
  int posted = 0;
  std::thread host(
      [&posted] { Director::getInstance()->runOnMainThread([&posted] { ++posted; }); });
  // After the join the function is certainly posted, so the 0 below shows that it waits for a
  // frame and did not run on the host thread.
  host.join();
  EXPECT_EQ(posted, 0);
  EXPECT_TRUE(frame(0.5).empty());
  EXPECT_EQ(posted, 1);
  EXPECT_EQ(ticks, 0);
  EXPECT_FLOAT_EQ(scene->getPositionX(), 0);
  director().startAnimation();
  frame(0.5);
  EXPECT_EQ(ticks, 1);
  // Half of the one-second move by 100. The 0.5 seconds spent stopped are not caught up, which
  // would give 100.
  EXPECT_NEAR(scene->getPositionX(), 50, 1e-3);
}

TEST_F(DirectorTest, LoopSettingsAndEndRequest) {
  director().setAnimationInterval(1.0 / 30);
  director().setAnimationInterval(0);  // refused
  EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 30);
  director().setDisplayStats(true);
  EXPECT_TRUE(renderer.isDisplayStats());
  director().setVisibleSize({2048, 1536});
  EXPECT_EQ(Scene::create()->getContentSize(), (Size{2048, 1536}));
  EXPECT_FALSE(director().isEndRequested());
  director().end();
  EXPECT_TRUE(director().isEndRequested());
}

TEST_F(DirectorTest, AfterAResizeTheSceneShowsWholeScaledToFitUntilTheNextLaysOutForTheNewSize) {
  director().setVisibleSize({1024, 768});
  director().runWithScene(JournalScene::make("title", drawn));
  EXPECT_EQ(director().sceneToScreen(), AffineTransform::identity());

  // The scene stays laid out for 1024 by 768 and the smaller ratio wins. At 1200 by 500 that is
  // 500 / 768 = 0.651, not 1200 / 1024 = 1.17; the scene is then 666.7 wide, leaving 266.7 on the
  // left.
  const struct {
    Size window;
    float scale, left, bottom;
  } cases[] = {
      {{1200, 500}, 500.0f / 768, (1200 - 1024 * 500.0f / 768) / 2, 0},  // bars left and right
      {{512, 1000}, 0.5f, 0, (1000 - 384) / 2.0f},                       // bars above and below
      {{2048, 1536}, 2, 0, 0},                                           // the same shape
  };
  for (const auto& c : cases) {
    director().setVisibleSize(c.window);
    const AffineTransform fit = director().sceneToScreen();
    EXPECT_FLOAT_EQ(fit.a, c.scale) << c.window.width;
    EXPECT_FLOAT_EQ(fit.d, c.scale) << c.window.width;
    EXPECT_FLOAT_EQ(fit.tx, c.left) << c.window.width;
    EXPECT_FLOAT_EQ(fit.ty, c.bottom) << c.window.width;
    // A touch lands on what is shown: the screen's centre is the scene's.
    const Vec2 centre = director().screenToScene({c.window.width / 2, c.window.height / 2});
    EXPECT_NEAR(centre.x, 512, 1e-3);
    EXPECT_NEAR(centre.y, 384, 1e-3);
  }

  director().setVisibleSize({1200, 500});
  // Created after the resize, this scene is laid out for 1200 by 500 and needs no scaling once the
  // frame has switched to it.
  director().replaceScene(JournalScene::make("picker", drawn));
  frame(1.0 / 60);
  EXPECT_EQ(director().sceneToScreen(), AffineTransform::identity());
}

}  // namespace
}  // namespace engine
