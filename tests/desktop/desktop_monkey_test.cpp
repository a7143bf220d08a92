// The monkey's watch and its actions, on the real game in the headless driver: each oracle is
// shown the state it exists for, planted through the driver, and a state it must let pass.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

#include "app/automation/Script.h"
#include "app/desktop/Monkey.h"
#include "app/desktop/MonkeyWatch.h"
#include "app/driver/GameDriver.h"
#include "engine/core/CallbackOwner.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Scene.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/scene/Layer.h"
#include "engine/services/AudioEngine.h"
#include "game/shell/Answers.h"

namespace desktop {
namespace {

using driver::GameDriver;

// The tests plant scenes and listeners straight on the engine's single director, going round the
// routes the game itself would ask for.
engine::Director& director() { return *engine::Director::getInstance(); }

// Frames of the game, each shown to the watch; the oracle of the first finding, or "".
std::string watchFor(GameDriver& game, MonkeyWatch& watch, double seconds) {
  // The game moves one frame and the watch is then shown that frame with the same time step. It
  // stops at the first finding. The watch keeps its counts between calls, so two calls in a row on
  // one watch add up to one longer stretch.
  for (double t = 0; t < seconds; t += GameDriver::kFrameSeconds) {
    game.advance(GameDriver::kFrameSeconds);
    if (std::optional<Finding> finding = watch.watch(GameDriver::kFrameSeconds)) {
      return finding->oracle;
    }
  }
  return "";
}

// A screen of one layer whose touch listener would act or not, as asked.
engine::Layer* showScreen(bool touchActs) {
  auto layer = engine::Layer::create();
  auto listener = engine::EventListenerTouchOneByOne::create();
  // The touch is claimed in both variants; only the would-act answer differs. A listener that
  // merely exists and takes touches must not count as a live target.
  listener->onTouchBegan = [](const engine::Touch&) { return true; };
  // Captured by value because the listener goes on asking long after this function has returned.
  listener->setWouldAct([touchActs] { return touchActs; });
  director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, layer.get());
  director().replaceScene(engine::Scene::createWith(layer));
  return layer.get();
}

// The game on the picker's place: launched, the title through, then a screen of the test's own.
struct Watched {
  // Declared before the watch, so the game is built first and destroyed last: the watch is
  // attached to the game's events.
  GameDriver game;
  MonkeyWatch watch;

  explicit Watched(bool touchActs) {
    game.advance(1);
    showScreen(touchActs);
    game.advance(GameDriver::kFrameSeconds);
    // Attached only once the planted screen has had its frame. A watch already attached would see
    // a screen arrive without a route, which a test below shows to be an "invariant" finding.
    watch.attach(game.events());
  }
};

TEST(MonkeyWatch, NothingThatWouldActIsASoftLockAfterThirtySeconds) {
  struct Case {
    const char* name;
    bool touchActs;
    bool keyListenerIgnoringKeys;
    const char* expected;
  };
  const Case cases[] = {
      {"a listener whose handler would not act", false, false, "soft-lock"},
      {"and a key listener whose owner ignores keys", false, true, "soft-lock"},
      {"a listener that would act", true, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh game and watch for each case, so quiet time from one case does not run on into the
    // next.
    Watched w(c.touchActs);
    auto keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [](engine::KeyCode) {};
    keys->setWouldAct([] { return false; });
    // The key listener is made in each case but registered only where the case asks for it.
    if (c.keyListenerIgnoringKeys) {
      director().getEventDispatcher().addEventListenerWithSceneGraphPriority(
          keys, director().getRunningScene());
    }
    // Stops one second short of the limit and expects silence; the two seconds that follow carry
    // the total one second past it.
    EXPECT_EQ(watchFor(w.game, w.watch, MonkeyWatch::kSoftLockSeconds - 1), "");
    // The acting screen is quiet for longer than this without being a soft-lock.
    EXPECT_EQ(watchFor(w.game, w.watch, 2), c.expected);
  }
}

TEST(MonkeyWatch, AFadeUnderWayIsNoSoftLock) {
  Watched w(false);
  // The fade lasts 40 seconds and 39 are watched, so the whole stretch lies inside it. Neither
  // screen has a target that would act, so only the fade can account for the silence.
  director().replaceScene(engine::Scene::createWith(engine::Layer::create()), 40);
  EXPECT_EQ(watchFor(w.game, w.watch, 39), "");
}

TEST(MonkeyWatch, ActingOnLiveTargetsWithNothingNoticedIsNoProgress) {
  // The listener would act, which rules out a soft-lock, yet nothing is ever touched, answered or
  // played, so only the progress oracle can speak.
  Watched w(true);
  EXPECT_EQ(watchFor(w.game, w.watch, MonkeyWatch::kProgressSeconds - 1), "");
  EXPECT_EQ(watchFor(w.game, w.watch, 2), "no progress");
}

TEST(MonkeyWatch, AnswersAndSoundsATouchStartsAreProgressButTimersSoundsAreNot) {
  struct Case {
    const char* name;
    engine::CallbackOwner::Kind startedBy;
    bool answer;
    const char* expected;
  };
  const Case cases[] = {
      {"a sound a touch started", engine::CallbackOwner::Kind::Input, false, ""},
      {"an answer", engine::CallbackOwner::Kind::None, true, ""},
      {"a sound a timer started", engine::CallbackOwner::Kind::Timer, false, "no progress"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Watched w(true);
    std::string found;
    // Something happens after each half of the limit, and four halves make twice the limit. If the
    // event counts as progress, the quiet time never gets past about half; if it does not, the
    // limit is reached within the loop and the loop ends early.
    for (int i = 0; i < 4 && found.empty(); ++i) {
      found = watchFor(w.game, w.watch, MonkeyWatch::kProgressSeconds / 2);
      // While this object lives, what is started is put down to the running scene and the given
      // kind. Naming the scene on show keeps the sound clear of the rule about screens being left.
      const engine::CallbackOwner::Scope owner(director().getRunningScene(), c.startedBy);
      if (c.answer) {
        // A wrong answer, reported with no input or timer behind it, so that the answer alone has
        // to count as progress.
        game::answers::report({.number = 3, .right = false});
      } else {
        engine::AudioEngine::current()->playEffect("awesome.mp3");
      }
    }
    EXPECT_EQ(found, c.expected);
  }
}

TEST(MonkeyWatch, AWayOutMustReachThePickerOrTheTitle) {
  {
    // The planted screen is neither the picker nor the title and nobody leaves it, so the way out
    // must run past its limit. The braces end this game before the next one starts on the same
    // director.
    Watched w(true);
    w.watch.beginWayOut();
    EXPECT_TRUE(w.watch.wayOutUnderWay());
    EXPECT_EQ(watchFor(w.game, w.watch, MonkeyWatch::kWayOutSeconds + 1), "no way out");
  }
  GameDriver game;
  game.advance(2);  // the title screen
  MonkeyWatch watch;
  watch.attach(game.events());
  // Begun while the title is already on show, so the way out has arrived and must close within the
  // second and be counted once.
  watch.beginWayOut();
  EXPECT_EQ(watchFor(game, watch, 1), "");
  EXPECT_FALSE(watch.wayOutUnderWay());
  EXPECT_EQ(watch.waysOut(), 1u);
}

TEST(MonkeyWatch, ASceneSwitchAskedForDuringAFadeBreaksTheRouteInvariant) {
  Watched w(true);
  // A one-second fade watched for 0.2 seconds: still under way when the next switch is asked for.
  // The silent stretch shows that the first switch is not itself the finding.
  director().replaceScene(engine::Scene::createWith(engine::Layer::create()), 1);
  EXPECT_EQ(watchFor(w.game, w.watch, 0.2), "");
  // What a leaving screen's timer did before leaving scenes exited at once.
  director().replaceScene(engine::Scene::createWith(engine::Layer::create()));
  EXPECT_EQ(watchFor(w.game, w.watch, 0.1), "invariant");
}

TEST(MonkeyWatch, ASceneOfAnotherScreenEnteredWithoutARouteBreaksTheRouteInvariant) {
  GameDriver game;
  game.advance(2);
  MonkeyWatch watch;
  // Attached with the title already up, so the scene planted next is a change the watch sees, with
  // no route asked for.
  watch.attach(game.events());
  director().replaceScene(engine::Scene::createWith(engine::Layer::create()));
  EXPECT_EQ(watchFor(game, watch, 0.1), "invariant");
}

TEST(MonkeyWatch, ASoundStartedByTheScreenBeingLeftBreaksTheSoundInvariant) {
  Watched w(true);
  // Taken before the switch, while the running scene is still the one about to be left.
  engine::Node* leaving = director().getRunningScene()->getChildren().front().get();
  director().replaceScene(engine::Scene::createWith(engine::Layer::create()), 1);
  EXPECT_EQ(watchFor(w.game, w.watch, 0.2), "");
  {
    // Makes the leaving layer the sound's owner, 0.2 seconds into a one-second fade. The scope
    // closes before the next frames are watched.
    const engine::CallbackOwner::Scope owner(leaving, engine::CallbackOwner::Kind::Timer);
    engine::AudioEngine::current()->playEffect("vocal_instruction_3.mp3");
  }
  EXPECT_EQ(watchFor(w.game, w.watch, 0.1), "invariant");
}

TEST(MonkeyWatch, AListenerOutsideTheScreenOnShowThatHearsInputBreaksTheInputInvariant) {
  Watched w(true);
  // A scene that has left but still runs, with its listener.
  auto left = engine::Scene::createWith(engine::Layer::create());
  auto listener = engine::EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [](const engine::Touch&) { return true; };
  director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, left.get());
  // Entering the scene by hand brings its listener to life without the director ever showing it.
  // The matching onExit below must follow before the scene is destroyed.
  left->onEnter();
  EXPECT_EQ(watchFor(w.game, w.watch, 0.1), "invariant");
  left->onExit();
}

TEST(Monkey, EveryActionAndWayOutStepIsAValidScriptAndTheSameSeedGivesTheSameLines) {
  GameDriver game;
  game.advance(12);  // the title screen's buttons take touches
  Monkey first(42), second(42);
  for (int i = 0; i < 300; ++i) {
    // The lines are compared and parsed but not played, so the game stands still and both monkeys
    // choose from the same screen. They must be called in step, since a skipped call would leave
    // their random sequences apart. Rounds 0, 10, 20 and so on ask for a way-out step, 30 of the
    // 300.
    std::string a, b;
    for (const std::string& line : i % 10 ? first.nextAction() : first.wayOutStep())
      a += line + "\n";
    for (const std::string& line : i % 10 ? second.nextAction() : second.wayOutStep())
      b += line + "\n";
    ASSERT_EQ(a, b);
    ASSERT_TRUE(std::holds_alternative<automation::Script>(automation::parseScript(a))) << a;
  }
  // More events than rounds, so some rounds must have produced more than one.
  EXPECT_GT(first.events(), 300u);
}

}  // namespace
}  // namespace desktop
