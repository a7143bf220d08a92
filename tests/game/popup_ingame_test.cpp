// The in-game pop-up's three faces: every button's effect, the opening guard of the social face,
// the interstitial pacing and the title screen's exit.
#include <gtest/gtest.h>

#include "DemoActivity.h"
#include "app/driver/GameDriver.h"
#include "engine/director/Director.h"
#include "game/popups/RingAlertExtra.h"
#include "game/shell/GameState.h"
#include "game/shell/GrownUpSettings.h"
#include "game/shell/ScreenManager.h"

namespace {

using driver::GameDriver;
using game::gameState;
using game::RingAlertExtra;
using testing_game::DemoActivity;
using testing_game::runningDemo;

// Each case calls raise() to put one face over a fresh demo activity, taps a button by its
// picture, and reads the effect from the driver's event log. raise() stores the length of the log
// once the face is open, and since() and saw() look only at what came later, so events from
// opening or from an earlier case cannot satisfy a check.
class InGamePopup : public testing::Test {
 protected:
  // Where each link leads, with the grown-ups' gate before links switched off.
  InGamePopup() { game::grownups::setLinkGate(false); }
  // Raises face over a demo activity, as a screen does; indexScene 0 stands for the title screen.
  void raise(int face, int indexScene = 1, int depth = 101) {
    gameState().LevelNumber = 3;  // counting: next level routes to onNumberCounting
    // The frame that follows lets the new scene take over, so that runningDemo() finds this
    // activity and not the previous one.
    game::ScreenManager::goToScene(DemoActivity::createScene(game::activities::kNumberCounting));
    driver_.advance(GameDriver::kFrameSeconds);
    gameState().indexScene = indexScene;
    // Input on the activity is off while the pop-up is up. Closing the pop-up has to turn it on
    // again, which the button test checks.
    runningDemo()->TouchStatus(false);
    // create() takes no argument: the face is chosen through the shared state, so it has to be set
    // before the pop-up is made.
    gameState().AlertIndexEx = face;
    runningDemo()->addChild(RingAlertExtra::create(), depth);
    driver_.advance(1.5);  // every opening animation is over
    eventsBefore_ = driver_.events().events().size();
  }

  // A button of the pop-up's card (the control bar underneath shares some pictures).
  void tapPicture(const std::string& picture) {
    engine::Node* popup = driver_.find({.className = "RingAlertExtra"});
    ASSERT_NE(popup, nullptr);
    std::vector<engine::Node*> found =
        driver::findNodes(*popup, {.picture = picture, .visibleOnly = true});
    engine::Node* node = found.empty() ? nullptr : found.front();
    // A failed ASSERT leaves only this helper, so the calling test carries on without the tap and
    // its own checks run too.
    ASSERT_NE(node, nullptr) << picture;
    driver_.tap(driver_.designCentre(*node));
  }

  bool popupUp() { return driver_.find({.className = "RingAlertExtra"}) != nullptr; }

  // Events of the type recorded since raise(), as "field" values.
  std::vector<std::string> since(const std::string& type, const std::string& field) {
    std::vector<std::string> values;
    auto events = driver_.events().events();
    for (size_t i = eventsBefore_; i < events.size(); ++i) {
      if (events[i].type == type) values.push_back(events[i].text(field));
    }
    return values;
  }

  bool saw(const std::string& type, const std::string& field, const std::string& value) {
    for (const std::string& v : since(type, field)) {
      if (v == value) return true;
    }
    return false;
  }

  GameDriver driver_;
  size_t eventsBefore_ = 0;
};

// One button and what it must do. An empty route demands that no route is taken, while an empty
// host or url is simply not checked. The stays field is compared only in rows without a route.
struct ButtonCase {
  const char* name;
  int face;
  int indexScene;
  const char* picture;
  bool stays;         // the pop-up is still up 1 s later
  const char* route;  // routed to, or ""
  const char* host;   // host call made, or ""
  const char* url;    // link opened, or ""
};

TEST_F(InGamePopup, EveryButtonOfEveryFace) {
  const ButtonCase cases[] = {
      {"level complete: next", 1, 1, "BT_Level_Next.png", true, "onNumberCounting", "", ""},
      {"level complete: picker", 1, 1, "BT_Menu.png", true, "onLevelSelect", "", ""},
      {"level complete: rate", 1, 1, "BT_Rate.png", true, "", "showMoreApps", ""},
      {"exit: close", 51, 1, "BT_Close.png", false, "", "", ""},
      {"exit: not now", 51, 1, "BT_No_now.png", false, "onLevelSelect", "", ""},
      {"exit: rate", 51, 1, "BT_Rateus.png", true, "", "showMoreApps", ""},
      {"title exit: no", 51, 0, "BT_No.png", false, "", "", ""},
      {"social: close", 3, 0, "BT_Close.png", false, "", "", ""},
      {"social: facebook", 3, 0, "BT_facebook.png", true, "", "", "facebook"},
      {"social: twitter", 3, 0, "BT_twitter.png", true, "", "", "twitter"},
      {"social: youtube", 3, 0, "BT_youtube.png", true, "", "", "youtube"},
      {"social: privacy", 3, 0, "privacy.png", true, "", "", "privacy"},
  };
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(c.name);
    raise(c.face, c.indexScene);
    tapPicture(c.picture);
    driver_.advance(2.5);
    EXPECT_TRUE(saw("sound", "file", "playSound.mp3"));
    if (std::string(c.route).empty()) {
      EXPECT_TRUE(since("route", "route").empty());
      EXPECT_EQ(popupUp(), c.stays);
      if (!c.stays) {
        EXPECT_TRUE(runningDemo()->isTouchEnabled()) << "input comes back after closing";
      }
    } else {
      // Compares the whole list, so a second route from the same tap would fail too.
      EXPECT_EQ(since("route", "route"), std::vector<std::string>{c.route});
    }
    // An empty string starts with its terminating zero, so the check is skipped when no host call
    // is named.
    if (*c.host) {
      EXPECT_TRUE(saw("host", "call", c.host));
    }
    if (*c.url) {
      std::vector<std::string> urls = since("url", "url");
      ASSERT_EQ(urls.size(), 1u);
      EXPECT_NE(urls[0].find(c.url), std::string::npos) << urls[0];
    }
  }
}

TEST_F(InGamePopup, ATapAfterAButtonActedFindsNoFace) {
  raise(1);
  tapPicture("BT_Level_Next.png");
  // The face is cleared by the tap itself, before the press animation ends. A second button tapped
  // meanwhile then has no face to act for, and only the first route is recorded.
  EXPECT_EQ(gameState().AlertIndexEx, 0);
  tapPicture("BT_Menu.png");  // during the press animation
  driver_.advance(1.0);
  EXPECT_EQ(since("route", "route"), std::vector<std::string>{"onNumberCounting"});
}

TEST_F(InGamePopup, SocialFaceIgnoresTapsWhileItOpens) {
  // Built by hand because raise() waits 1.5 s, by which time the face would be open and the taps
  // would count.
  game::ScreenManager::goToScene(DemoActivity::createScene(game::activities::kNumberCounting));
  driver_.advance(GameDriver::kFrameSeconds);
  gameState().indexScene = 0;
  gameState().AlertIndexEx = 3;
  runningDemo()->addChild(RingAlertExtra::create(), 105);
  driver_.advance(0.3);
  eventsBefore_ = driver_.events().events().size();
  tapPicture("BT_facebook.png");
  tapPicture("BT_Close.png");
  driver_.advance(2.5);
  // Looked at 2.5 s later, so a tap that was merely delayed until the face had opened would show
  // up as well.
  EXPECT_TRUE(since("url", "url").empty());
  EXPECT_TRUE(popupUp());
}

TEST_F(InGamePopup, InterstitialFollowsEveryOtherCompletedLevelWithAdvertsOn) {
  struct PacingCase {
    bool adverts;
    std::vector<bool> interstitials;  // per completed level
    int addcountAfter;
  };
  const PacingCase cases[] = {{true, {true, false, true, false, true}, 1},
                              {false, {false, false, false, false, false}, 5}};
  for (const PacingCase& c : cases) {
    SCOPED_TRACE(c.adverts ? "adverts on" : "adverts off");
    // The count lives in the shared state and would otherwise carry over from the row before.
    gameState().addcount = 0;
    for (size_t level = 0; level < c.interstitials.size(); ++level) {
      gameState().isAdActive = c.adverts;
      raise(1);  // raise() waits past the 0.3 s pacing delay
      size_t loads = 0;
      for (const engine::Event& e : driver_.events().ofType("host")) {
        // raise() lasts 1.5 s and a little more, so a window of 1.6 s holds this level's loads and
        // leaves out those of the level before.
        loads += e.text("call") == "loadAdmob" && e.time > driver_.now() - 1.6;
      }
      EXPECT_EQ(loads, c.interstitials[level] ? 1u : 0u) << "level " << level + 1;
    }
    // With adverts off the count just grows by one for each level, to 5. With them on it stands at
    // 1 after the fifth level, which showed an interstitial.
    EXPECT_EQ(gameState().addcount, c.addcountAfter);
  }
}

TEST_F(InGamePopup, TitleExitQuitsAtOnceWithoutAReadyInterstitial) {
  raise(51, 0);
  tapPicture("BT_YES.png");
  // Checked without advancing the clock after the tap, because the exit must not wait for an
  // animation or an advert.
  EXPECT_TRUE(engine::Director::getInstance()->isEndRequested());
  EXPECT_FALSE(saw("host", "call", "loadAdmob"));
}

TEST_F(InGamePopup, TitleExitShowsAReadyInterstitialFirst) {
  raise(51, 0);
  // Stands for the host having reported an interstitial as ready. The tap must use it up, so the
  // flag is false again afterwards.
  gameState().isAvail = true;
  tapPicture("BT_YES.png");
  EXPECT_FALSE(gameState().isAvail);
  std::vector<std::string> calls = since("host", "call");
  // Must be an ASSERT: with fewer than two calls, the unsigned size() - 2 would wrap round to a
  // huge index.
  ASSERT_GE(calls.size(), 2u);
  // Only the last two calls are compared, in order: the screen value has to be set before the
  // advert is loaded.
  EXPECT_EQ(calls[calls.size() - 2], "setValueForCheckScreen");
  EXPECT_EQ(calls.back(), "loadAdmob");
}

}  // namespace
