// The parental gate: its rule, its pass rate under random taps, drags and several fingers, and the
// real gate on the title screen and in front of links.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "counting_PlayKit.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "game/games/NumberCounting.h"
#include "game/grownups/GateLock.h"
#include "game/grownups/ParentalGate.h"
#include "game/popups/MyAds.h"
#include "game/popups/PromotionFeed.h"
#include "game/screens/Splash.h"
#include "game/shell/GrownUpSettings.h"
#include "game/shell/ScreenManager.h"

namespace {

using game::grownups::GateLock;
using game::grownups::ParentalGate;
using State = GateLock::State;

TEST(GateLock, TheCodeThenTheTickPassesAndEveryOtherEndingFails) {
  struct Case {
    const char* name;
    std::vector<int> keys;
    State expected;
  };
  const Case cases[] = {
      {"code and tick", {7, 2, 9, 4, GateLock::kOk}, State::Passed},
      {"tick too soon", {7, 2, 9, GateLock::kOk}, State::Failed},
      {"a wrong digit", {7, 2, 8, 4, GateLock::kOk}, State::Failed},
      {"a fifth digit", {7, 2, 9, 4, 4}, State::Failed},
      {"close", {7, 2, GateLock::kClose}, State::Closed},
      {"still typing", {7, 2, 9}, State::Open},
  };
  for (const Case& c : cases) {
    GateLock lock({7, 2, 9, 4});
    for (const int key : c.keys) lock.press(key);
    EXPECT_EQ(lock.state(), c.expected) << c.name;
  }
  EXPECT_EQ(GateLock::words({7, 2, 9, 0}), "seven, two, nine, zero");
}

TEST(GateLock, OnlyATouchThatBeginsAndEndsOnOneKeyAloneHitsIt) {
  GateLock lock({1, 1, 1, 1});
  lock.touchBegan(0, 1);
  lock.touchEnded(0, 2);  // dragged off onto another key
  lock.touchBegan(0, GateLock::kNoKey);
  lock.touchEnded(0, 1);  // began off the keys
  lock.touchBegan(0, 1);
  lock.touchBegan(1, 1);  // a second finger voids both
  lock.touchEnded(1, 1);
  lock.touchEnded(0, 1);
  EXPECT_TRUE(lock.typed().empty());
  lock.touchBegan(3, 1);
  lock.touchEnded(3, 1);
  EXPECT_EQ(lock.typed().size(), 1u);
}

// Random input over the whole 1024 x 768 screen, mapped into the gate card's pixels the way the
// gate lays itself out, until the gate ends (or 400 touches, an open gate counting as not passed).
// Touches are taps, drags and two- or three-finger presses.
int keyUnder(engine::Vec2 design) {
  const engine::Vec2 card{design.x - 512 + 360, design.y - 384 + 300};
  for (int key = 0; key < static_cast<int>(ParentalGate::kKeyPlaces.size()); ++key) {
    const engine::Vec2 at = ParentalGate::kKeyPlaces[static_cast<size_t>(key)];
    const float half = key == GateLock::kClose ? 40 : 48;
    if (std::abs(card.x - at.x) <= half && std::abs(card.y - at.y) <= 50) return key;
  }
  return GateLock::kNoKey;
}

TEST(GateLock, RandomTapsDragsAndFingersPassFewerThanOnceInAHundredThousandTries) {
  engine::Random random(20261224);
  auto point = [&random] {
    return engine::Vec2{static_cast<float>(random.nextUnit() * 1024),
                        static_cast<float>(random.nextUnit() * 768)};
  };
  // GATE_TRIES=1000000 for the full measurement; a quarter of that keeps the suite quick. Under an
  // emulator (NUMBERS_EMULATED, set by ./run test --arm64, where a try costs a hundred times more)
  // 25,000 tries, none of which may pass: the same bound on a smaller sample.
  const char* tries = std::getenv("GATE_TRIES");
  const int kTries = tries ? std::atoi(tries) : std::getenv("NUMBERS_EMULATED") ? 25'000 : 250'000;
  int passed = 0;
  for (int t = 0; t < kTries; ++t) {
    GateLock lock(GateLock::drawCode(random));
    for (int touch = 0; touch < 400 && lock.state() == State::Open; ++touch) {
      switch (random.next() % 3) {
        case 0: {  // tap
          const int key = keyUnder(point());
          lock.touchBegan(0, key);
          lock.touchEnded(0, key);
          break;
        }
        case 1:  // drag
          lock.touchBegan(0, keyUnder(point()));
          lock.touchEnded(0, keyUnder(point()));
          break;
        default: {  // several fingers, lifted in random order
          const int fingers = 2 + static_cast<int>(random.next() % 2);
          std::vector<int> keys;
          for (int f = 0; f < fingers; ++f) {
            keys.push_back(keyUnder(point()));
            lock.touchBegan(f, keys.back());
          }
          for (int f = fingers - 1; f >= 0; --f) lock.touchEnded(f, keys[static_cast<size_t>(f)]);
          break;
        }
      }
    }
    passed += lock.state() == State::Passed;
  }
  std::printf("parental gate: %d of %d random tries passed\n", passed, kTries);
  EXPECT_LT(passed * 100000.0 / kTries, 1.0);
}

class GateOnScreen : public testing::Test {
 protected:
  // The title screen with its buttons active.
  game::Splash* title() {
    kit_.driver.advance(12);
    auto* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? dynamic_cast<game::Splash*>(scene->getChildren().front().get()) : nullptr;
  }
  void type(const ParentalGate& gate, const std::vector<int>& keys) {
    for (const int key : keys) kit_.driver.tap(gate.designPointOf(key));
  }
  std::vector<int> codeThenTick(const ParentalGate& gate) {
    std::vector<int> keys(gate.lock().code().begin(), gate.lock().code().end());
    keys.push_back(GateLock::kOk);
    return keys;
  }
  // Links opened so far (the desktop host opens store pages as links too).
  size_t outward() { return kit_.driver.events().count("url"); }
  testing_game::PlayKit kit_;
};

TEST_F(GateOnScreen, ThePadlockOpensTheGateAndTheCodeLeadsToTheCorner) {
  game::Splash* splash = title();
  ASSERT_NE(splash, nullptr);
  kit_.tapNode(*splash->grownUpsItem());
  ParentalGate* gate = ParentalGate::current();
  ASSERT_NE(gate, nullptr);
  kit_.driver.tap(500, 700);  // off the keys, over the title's buttons: nothing
  kit_.driver.back();         // the gate takes the back key: no exit card under it
  EXPECT_EQ(ParentalGate::current(), nullptr);
  EXPECT_EQ(kit_.driver.findAll({.className = "RingAlertExtra"}).size(), 0u);

  kit_.tapNode(*splash->grownUpsItem());
  gate = ParentalGate::current();
  ASSERT_NE(gate, nullptr);
  type(*gate, codeThenTick(*gate));
  kit_.driver.advance(1);
  EXPECT_EQ(kit_.driver.find({.className = "GrownUpsCorner"}) != nullptr, true);
}

TEST_F(GateOnScreen, AFailedCodeOpensNothingAndTheRightOneOpensTheLink) {
  ASSERT_NE(title(), nullptr);
  const size_t before = outward();
  kit_.driver.tap(918, 709);  // rate
  ParentalGate* gate = ParentalGate::current();
  ASSERT_NE(gate, nullptr);
  std::vector<int> wrong = codeThenTick(*gate);
  wrong[0] = (wrong[0] + 1) % 10;
  type(*gate, wrong);
  EXPECT_EQ(ParentalGate::current(), nullptr);
  EXPECT_EQ(outward(), before);

  kit_.driver.tap(918, 709);
  gate = ParentalGate::current();
  ASSERT_NE(gate, nullptr);
  type(*gate, codeThenTick(*gate));
  EXPECT_EQ(outward(), before + 1);
}

// Every way out, with the settings of a fresh install: nothing leaves until the code is typed,
// then exactly that link does.
TEST_F(GateOnScreen, EveryLinkOutOfTheGameWaitsForTheGateByDefault) {
  struct Way {
    const char* name;
    std::function<void(testing_game::PlayKit&)> take;
  };
  const Way ways[] = {
      {"rate", [](testing_game::PlayKit& kit) { kit.driver.tap(918, 709); }},
      {"social",
       [](testing_game::PlayKit& kit) {
         kit.driver.tap(60, 700);  // the info button raises the social card
         kit.driver.advance(1.5);
         kit.tapNode(*kit.driver.find({.picture = "BT_facebook.png"}));
         kit.driver.advance(0.6);  // the button's press, then its link
       }},
      {"promotion feed (poster, new-game icon, more-games list)",
       [](testing_game::PlayKit&) {
         game::feed::openFeedLink("https://play.google.com/store/apps/details?id=example");
       }},
      {"house ad",
       [](testing_game::PlayKit& kit) {
         game::ScreenManager::onLevelSelect();
         kit.driver.advance(0.6);
         auto* ads = dynamic_cast<game::MyAds*>(kit.driver.find({.className = "MyAds"}));
         ASSERT_NE(ads, nullptr);
         kit.driver.tap(kit.driver.designCentre(*ads->strip()));
       }},
      {"developer page",
       [](testing_game::PlayKit& kit) {
         auto* task = kit.open<game::NumberCounting>(1);
         ASSERT_NE(task, nullptr);
         kit.driver.advance(1);
         kit.tapNode(*task->controlBar()->moreGamesButton());
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    game::ScreenManager::onSplash();
    ASSERT_NE(title(), nullptr);
    const size_t before = outward();
    way.take(kit_);
    ParentalGate* gate = ParentalGate::current();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(outward(), before);
    type(*gate, codeThenTick(*gate));
    EXPECT_EQ(outward(), before + 1);
  }
}

TEST_F(GateOnScreen, WithTheLinkGateOffTheRateButtonOpensTheStoreAtOnce) {
  game::grownups::setLinkGate(false);
  title();
  const size_t before = outward();
  kit_.driver.tap(918, 709);
  EXPECT_EQ(ParentalGate::current(), nullptr);
  EXPECT_EQ(outward(), before + 1);
}

}  // namespace
