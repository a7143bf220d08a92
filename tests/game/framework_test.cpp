// The activity skeleton, its control bar, the feedback and the in-game pop-up, on a bare demo
// activity played through the real touch path.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "DemoActivity.h"
#include "app/driver/GameDriver.h"
#include "app/host/DesktopHost.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/MenuItemImage.h"
#include "game/framework/Feedback.h"
#include "game/popups/RingAlertExtra.h"
#include "game/shell/GameState.h"
#include "game/shell/GrownUpSettings.h"
#include "game/shell/ScreenManager.h"

namespace {

using driver::GameDriver;
using game::ActivityDesc;
using game::gameState;
using game::RingAlertExtra;
using testing_game::DemoActivity;
using testing_game::runningDemo;

// Plays a demo activity through a GameDriver: a test opens it as a fresh scene, sends taps or back
// presses, advances the clock and reads the outcome from scene nodes, gameState(), the settings or
// the driver's event log. The log keeps growing during a test, so tests that measure a single
// action note its length first. The driver is a member and so exists before the constructor body
// switches the link gate off. open() has to come before demo(), which dereferences the running
// activity without a check.
class Framework : public testing::Test {
 protected:
  // Where each link leads, with the grown-ups' gate before links switched off.
  Framework() { game::grownups::setLinkGate(false); }
  void open(const ActivityDesc& desc = game::activities::kNumberCounting) {
    game::ScreenManager::goToScene(DemoActivity::createScene(desc));
    // The new activity is looked up only after a frame has run. A failed ASSERT below leaves this
    // helper but not the test that called it.
    driver_.advance(GameDriver::kFrameSeconds);
    ASSERT_NE(runningDemo(), nullptr);
  }

  DemoActivity& demo() { return *runningDemo(); }

  std::vector<engine::Node*> popups() { return driver_.findAll({.className = "RingAlertExtra"}); }

  void tapPicture(const std::string& picture) {
    // Buttons of a folded menu stay in the scene but are invisible, so asking for visible nodes
    // makes a tap on one fail the test.
    engine::Node* node = driver_.find({.picture = picture, .visibleOnly = true});
    ASSERT_NE(node, nullptr) << picture;
    driver_.tap(driver_.designCentre(*node));
  }

  size_t soundCount(const std::string& file) {
    size_t n = 0;
    // The comparison adds 1 for a matching file and 0 otherwise.
    for (const engine::Event& e : driver_.events().ofType("sound")) n += e.text("file") == file;
    return n;
  }

  std::vector<std::string> hostCalls() {
    std::vector<std::string> calls;
    for (const engine::Event& e : driver_.events().ofType("host")) calls.push_back(e.text("call"));
    return calls;
  }

  std::string lastRoute() {
    auto routes = driver_.events().ofType("route");
    return routes.empty() ? "" : routes.back().text("route");
  }

  engine::Vec2 designOf(engine::Node* node) { return driver_.toDesign(node->getPosition()); }

  GameDriver driver_;
};

TEST_F(Framework, TwoQuickBackPressesRaiseOneConfirmation) {
  open();
  driver_.back();
  driver_.back();
  ASSERT_EQ(popups().size(), 1u);
  EXPECT_EQ(gameState().AlertIndexEx, 51);
  // The order tells the pop-ups apart: the back confirmation sits at 101, the level-complete face
  // at 55.
  EXPECT_EQ(popups()[0]->getLocalZOrder(), 101);
  EXPECT_FALSE(demo().isTouchEnabled());
}

TEST_F(Framework, BackDoesNothingUnderTheLevelCompleteFace) {
  open();
  demo().showLevelComplete();
  driver_.advance(0.5);
  driver_.back();
  ASSERT_EQ(popups().size(), 1u);
  // The one pop-up left is still the face at 55, so the back press neither replaced it nor stacked
  // a confirmation on it.
  EXPECT_EQ(popups()[0]->getLocalZOrder(), 55);
  EXPECT_EQ(gameState().AlertIndexEx, 1);
}

struct FoldCase {
  const char* name;
  ActivityDesc desc;
  engine::Vec2 home, sound;  // folded out, in design points at 1024 x 768
};

TEST_F(Framework, MenuFoldsOutAndInToItsPositionsAndIsDeadDuringItsPulse) {
  ActivityDesc picker = game::activities::kNumberCounting;
  // Only the bar style differs from the standard case, and with it the unfolded height, 705
  // instead of 710.
  picker.barStyle = game::BarStyle::Picker;
  const FoldCase cases[] = {{"standard", game::activities::kNumberCounting, {168, 710}, {268, 710}},
                            {"memory match", game::activities::kMatchCard, {168, 710}, {268, 710}},
                            {"picker", picker, {168, 705}, {268, 705}}};
  for (const FoldCase& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.desc);
    game::ControlBar& bar = *demo().controlBar();
    tapPicture("BT_Menu.png");
    EXPECT_TRUE(bar.isMenuOpen());
    tapPicture("BT_Menu.png");  // inside the 0.4 s pulse: the button is disabled
    EXPECT_TRUE(bar.isMenuOpen());
    // Half a second outlasts the 0.4 s pulse, so the buttons have reached their places and the
    // menu button takes taps again.
    driver_.advance(0.5);
    EXPECT_TRUE(bar.homeButton()->isVisible());
    EXPECT_TRUE(bar.soundButton()->isVisible());
    EXPECT_NEAR(designOf(bar.homeButton()).x, c.home.x, 0.01);
    EXPECT_NEAR(designOf(bar.homeButton()).y, c.home.y, 0.01);
    EXPECT_NEAR(designOf(bar.soundButton()).x, c.sound.x, 0.01);
    EXPECT_NEAR(designOf(bar.soundButton()).y, c.sound.y, 0.01);
    EXPECT_TRUE(bar.soundButton()->isEnabled());

    tapPicture("BT_Menu.png");
    EXPECT_FALSE(bar.isMenuOpen());
    driver_.advance(0.5);
    EXPECT_FALSE(bar.homeButton()->isVisible());
    EXPECT_FALSE(bar.soundButton()->isVisible());
    // Folded in, both buttons share x 68, which is 100 short of home's open place and 200 short of
    // sound's.
    EXPECT_NEAR(designOf(bar.homeButton()).x, 68, 0.01);
    EXPECT_NEAR(designOf(bar.soundButton()).x, 68, 0.01);
  }
}

TEST_F(Framework, SoundSettingGovernsTheMusicOfANewScene) {
  // Stored before open(), because the scene acts on the setting as it starts.
  driver_.settings().setBoolForKey("isSound", false);
  open();
  EXPECT_NE(driver_.audio().musicState(), engine::MusicState::Playing);
  // The menu is still folded, so this search must not ask for visible nodes only.
  EXPECT_EQ(driver_.find({.picture = "BT_Mute.png"}) != nullptr, true);

  driver_.settings().setBoolForKey("isSound", true);
  open();  // never started: starts now
  EXPECT_EQ(driver_.audio().musicState(), engine::MusicState::Playing);
  const size_t plays = driver_.events().count("music");
  open();  // already playing: not restarted
  EXPECT_EQ(driver_.events().count("music"), plays);
}

TEST_F(Framework, SoundButtonTogglesAndStoresTheSetting) {
  open();
  tapPicture("BT_Menu.png");
  driver_.advance(0.5);
  tapPicture("BT_Sound.png");
  // The fallback is true, so this fails if the tap stored nothing.
  EXPECT_FALSE(driver_.settings().getBoolForKey("isSound", true));
  EXPECT_EQ(driver_.audio().musicState(), engine::MusicState::Paused);
  driver_.advance(0.5);
  // The button now shows the other picture, so the second tap has to look for that one.
  tapPicture("BT_Mute.png");
  EXPECT_TRUE(driver_.settings().getBoolForKey("isSound"));
  EXPECT_EQ(driver_.audio().musicState(), engine::MusicState::Playing);
}

TEST_F(Framework, HomeStopsASpeakingVoiceAndGoesToThePicker) {
  open();
  game::feedback::onFeedBackSound();
  tapPicture("BT_Menu.png");
  driver_.advance(0.5);
  tapPicture("BT_Home.png");
  bool stopped = false;
  for (const engine::Event& e : driver_.events().ofType("sound"))
    stopped |= e.text("op") == "stopAll";
  EXPECT_TRUE(stopped);
  EXPECT_EQ(lastRoute(), "onLevelSelect");
}

TEST_F(Framework, MoreGamesOpensTheDeveloperPageOnlyWhenOnline) {
  open();
  tapPicture("BT_Level_MoreApps.png");
  EXPECT_EQ(hostCalls().back(), "showMoreApps");
  driver_.host().setOnline(false);
  // Noted after going offline, so the difference below holds only what the second tap asks of the
  // host.
  const size_t calls = hostCalls().size();
  driver_.advance(0.5);
  tapPicture("BT_Level_MoreApps.png");
  EXPECT_EQ(hostCalls().size(), calls + 1);  // only the connectivity question
  EXPECT_EQ(hostCalls().back(), "isConnected");
}

TEST_F(Framework, TaskEndGoesToAFreshSceneOrToTheLevelCompleteFace) {
  struct StepCase {
    ActivityDesc desc;
    int countNo;
    int levelCount;
    bool complete;
  };
  // The last row differs from the fourth only in Count_no, and that alone turns a fresh scene into
  // the level-complete face.
  const StepCase cases[] = {
      {game::activities::kNumberCounting, 0, 1, false},
      {game::activities::kNumberCounting, 0, 4, false},
      {game::activities::kNumberCounting, 0, 5, true},
      {game::activities::kJoinDots, 0, 4, false},
      {game::activities::kJoinDots, 0, 5, true},
      {game::activities::kJoinDots, 1, 4, true},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.desc.name << " Count_no " << c.countNo << " LevelCount " << c.levelCount);
    gameState().Count_no = c.countNo;
    // For an activity that counts per task, open() itself raises LevelCount by one, so a row
    // wanting 4 starts from 3. The others keep the value they are given.
    gameState().LevelCount =
        c.desc.counting == game::TaskCounting::PerTask ? c.levelCount - 1 : c.levelCount;
    open(c.desc);
    ASSERT_EQ(gameState().LevelCount, c.levelCount);
    // Kept only to compare addresses; the activity may be gone after the next frame, so it must
    // not be dereferenced.
    DemoActivity* before = &demo();
    demo().DelayTask(3);
    driver_.advance(GameDriver::kFrameSeconds);
    if (c.complete) {
      EXPECT_EQ(&demo(), before);
      ASSERT_EQ(popups().size(), 1u);
      EXPECT_EQ(popups()[0]->getLocalZOrder(), 55);
    } else {
      EXPECT_NE(&demo(), before);
      EXPECT_TRUE(popups().empty());
    }
    // The level-complete face leaves its index in the global state, which outlives the scene, so
    // it is cleared before the next row.
    gameState().AlertIndexEx = 0;
  }
}

TEST_F(Framework, LevelCountRunsOneToFiveAndStartsAgain) {
  std::vector<int> seen;
  for (int i = 0; i < 7; ++i) {
    // No task is played here: opening the scene is enough to move the count, and the sixth opening
    // wraps from 5 to 1.
    open();
    seen.push_back(gameState().LevelCount);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 1, 2}));
}

TEST_F(Framework, AClosedPopupGivesInputBackOnce) {
  open();
  demo().TouchStatus(false);
  // Stands in for a pop-up that has just closed. The next frame consumes the value, enabling touch
  // and resetting it to 0, so the second frame below leaves touch off.
  gameState().RingIndex = 20;
  driver_.advance(GameDriver::kFrameSeconds);
  EXPECT_TRUE(demo().isTouchEnabled());
  EXPECT_EQ(gameState().RingIndex, 0);
  demo().TouchStatus(false);
  driver_.advance(GameDriver::kFrameSeconds);
  EXPECT_FALSE(demo().isTouchEnabled());
}

TEST_F(Framework, PraiseDrawsSpreadEvenlyOverTheFifteenClips) {
  open();
  // A fixed seed makes the draws repeat, so the statistical check gives the same answer on each
  // run.
  engine::Random::shared().seed(1234);
  const size_t before = driver_.events().count("sound");
  for (int i = 0; i < 1500; ++i) game::feedback::onFeedBackSound();
  std::map<std::string, int> counts;
  auto sounds = driver_.events().ofType("sound");
  for (size_t i = before; i < sounds.size(); ++i) {
    if (!sounds[i].text("file").empty()) ++counts[sounds[i].text("file")];  // not a stop
  }
  // A clip that was never drawn has no entry and would add nothing to the sum below, so the number
  // of clips is checked first.
  ASSERT_EQ(counts.size(), 15u);
  double chiSquare = 0;
  // 1500 draws over 15 clips make 100 expected for each; a clip drawn 120 times adds 400 / 100 =
  // 4.
  for (const auto& [file, n] : counts) chiSquare += (n - 100.0) * (n - 100.0) / 100.0;
  EXPECT_LT(chiSquare, 36.1);  // 14 degrees of freedom, p = 0.001
}

TEST_F(Framework, VoiceStepThreeCountsUpFromTheSpokenNumber) {
  open();
  const size_t before = driver_.events().count("sound");
  // The same step is asked for three times, so the rising numbers come from a count the activity
  // keeps between calls.
  for (int i = 0; i < 3; ++i) demo().DelaySound(3);
  std::vector<std::string> said;
  auto sounds = driver_.events().ofType("sound");
  for (size_t i = before; i < sounds.size(); ++i) {
    if (!sounds[i].text("file").empty()) said.push_back(sounds[i].text("file"));
  }
  // Each stops the one before: one voice at a time.
  EXPECT_EQ(said, (std::vector<std::string>{"vocal_1.mp3", "vocal_2.mp3", "vocal_3.mp3"}));
}

TEST_F(Framework, ABurstGoesWithItsParent) {
  open();
  auto holder = engine::Node::create();
  demo().addChild(holder);
  demo().DelayParticle(1, holder.get(), {100, 100});
  EXPECT_EQ(soundCount("particle.mp3"), 1u);
  ASSERT_EQ(driver_.findAll({.className = "ParticleSystem"}).size(), 1u);
  EXPECT_FLOAT_EQ(driver_.find({.className = "ParticleSystem"})->getGlobalZOrder(), 1.0f);
  holder->removeFromParent();
  // This handle also owns the node, so removal from the parent alone would keep the holder and its
  // burst alive.
  holder = nullptr;
  driver_.advance(0.5);
  EXPECT_TRUE(driver_.findAll({.className = "ParticleSystem"}).empty());
}

TEST_F(Framework, IdleAnimationRepeatsEveryFiveSeconds) {
  open();
  // The first animation plays at once and the wait starts from here, so 4.9 s later the count is
  // still 1.
  demo().PlayRandomAnimation();
  EXPECT_EQ(demo().idleAnimations, 1);
  driver_.advance(4.9);
  EXPECT_EQ(demo().idleAnimations, 1);
  driver_.advance(0.2);
  EXPECT_EQ(demo().idleAnimations, 2);
  // This brings the clock to 15.1 s, past the repeats at 10 and 15, so the count goes from 2 to 4.
  driver_.advance(10.0);
  EXPECT_EQ(demo().idleAnimations, 4);
}

}  // namespace
