// The title screen through the real touch path on the virtual clock: the loading bar, the intro,
// input gating, the play path, the side buttons, the back key, the new-game frame and the
// offline path.
#include "game/screens/Splash.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/driver/GameDriver.h"
#include "engine/director/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/services/SettingsStore.h"
#include "game/config/BuildConfig.h"
#include "game/popups/PopupDepth.h"
#include "game/popups/PromotionFeed.h"
#include "game/popups/RingAlertExtra.h"
#include "game/popups/RingAlert_MoreGame.h"
#include "game/shell/GameState.h"
#include "game/shell/GrownUpSettings.h"
#include "game/shell/ScreenManager.h"
#include "splash_support.h"
#include "tests/engine/assets_TempFolder.h"

namespace {

using driver::GameDriver;
using game::gameState;
using game::Splash;
using testing_front::byClass;
using testing_front::byPicture;
using testing_front::hostCalls;
using testing_front::logLines;
using testing_front::now;
using testing_front::runUntil;
using testing_front::sounds;
using testing_front::withSize;

constexpr double kFrame = GameDriver::kFrameSeconds;
// Absorbs the rounding error that builds up when frame times are summed, so a bound met exactly
// does not fail.
constexpr double kSlack = 1e-6;
// Without a network client in the driver, the featured-game request is this log line.
const std::string kRequestLine = "promotion feed: no network client, " +
                                 game::feed::settings().host + game::feed::kSingleGamePath +
                                 " not requested";

// Owns a running game and drives it by virtual time and taps. Call start() before any other
// helper, because they all use driver_ without checking it.
class TitleScreen : public testing::Test {
 protected:
  void start(engine::Size size = {1024, 768}, bool online = false) {
    // Without this, make_unique would build the new driver before the assignment released the old
    // one, and tests that call start() in a loop would have two alive at once.
    driver_.reset();  // one driver at a time
    driver_ = std::make_unique<GameDriver>(withSize(size, online));
    // Where each link leads, with the grown-ups' gate before links switched off.
    game::grownups::setLinkGate(false);
  }
  GameDriver& driver() { return *driver_; }
  // Looks the screen up again on each call, so it stays right after a restart or a route that
  // builds a new title screen. Do not keep the reference across either of those.
  Splash& splash() {
    Splash* screen = testing_front::running<Splash>(*driver_, "Splash");
    EXPECT_NE(screen, nullptr);
    return *screen;
  }
  // isIntroFinished() turns true when the loading bar is full, which is before the characters and
  // buttons have come in. The wait for those is runToReady().
  void runToBarFull() {
    ASSERT_TRUE(runUntil(*driver_, [this] { return splash().isIntroFinished(); }));
  }
  // Takes about 10.8 seconds from launch, 5 for the bar and 5.8 for the intro, which fits
  // runUntil's default limit of 20.
  void runToReady() {
    ASSERT_TRUE(runUntil(*driver_, [this] { return splash().areButtonsActive(); }));
  }
  // Taps at the node's centre in design coordinates, so the touch goes through the same path as a
  // finger. A null node fails the test and taps nothing.
  void tapNode(const engine::Node* node) {
    ASSERT_NE(node, nullptr);
    driver_->tap(driver_->designCentre(*node));
  }
  // The menu item showing picture (the driver finds its picture, a child of the item).
  engine::Node* menuItem(const char* picture) {
    engine::Node* shown = driver_->find(byPicture(picture));
    return shown ? shown->getParent() : nullptr;
  }
  // Counts the RingAlertExtra cards in the scene; the social card and the exit confirmation are
  // both of this class.
  size_t popups() { return driver_->findAll(byClass("RingAlertExtra")).size(); }

  std::unique_ptr<GameDriver> driver_;
};

// Steps the clock by hand at three frame rates to show that the bar follows elapsed time and not
// the number of frames.
TEST(TitleScreenLoading, BarFillsInFiveSecondsAtAnyFrameRateAndNeverGoesBack) {
  for (double fps : {30.0, 60.0, 144.0}) {
    SCOPED_TRACE(testing::Message() << fps << " fps");
    GameDriver driver(withSize({1024, 768}));
    Splash* splash = testing_front::running<Splash>(driver, "Splash");
    ASSERT_NE(splash, nullptr);
    const double start = now() - kFrame;  // the screen was built before the launch frame
    float last = 0;
    // Negative means not sampled yet; the first frame at or past 2.5 seconds fills it in once.
    float atHalfTime = -1;
    while (!splash->isIntroFinished()) {
      // Ends the loop with a failure if the bar never fills.
      ASSERT_LT(now() - start, 6.0);
      ASSERT_NE(splash->loadingBar(), nullptr);
      EXPECT_FLOAT_EQ(splash->loadingBar()->getPercentage(), splash->loadingPercent());
      EXPECT_GE(splash->loadingPercent(), last);
      last = splash->loadingPercent();
      if (atHalfTime < 0 && now() - start >= 2.5 - kSlack) atHalfTime = last;
      EXPECT_FALSE(splash->isTouchEnabled());
      driver.step(1.0 / fps);
    }
    const double took = now() - start;
    EXPECT_GE(took, 5.0 - kSlack);
    // Completion can only be seen on a frame boundary, so it may come up to one frame late: at 30
    // fps, anything below about 5.033 seconds passes.
    EXPECT_LT(took, 5.0 + 1.0 / fps + kSlack);
    // The sample can be late by a frame, so the tolerance is that frame's ticks plus one: about
    // 4.3 ticks at 30 fps and 1.7 at 144.
    EXPECT_NEAR(atHalfTime, 50, Splash::kPercentPerTick * (100 / fps + 1));  // a frame's ticks
    // The bar and its layer are removed on completion, so loadingBar() must not be used after this
    // point.
    EXPECT_EQ(splash->loadingBar(), nullptr);
    EXPECT_EQ(driver.find(byClass("LoadingLayer")), nullptr);
  }
}

TEST_F(TitleScreen, InputStaysOffThroughTheIntroAndComesOnAFifthOfASecondAfterTheJump) {
  start();
  runToBarFull();
  const double full = now();
  double jumpStart = -1;
  ASSERT_TRUE(runUntil(driver(), [&] {
    // The play button reaching z-order 5 marks the start of its jump. runUntil tests the condition
    // before each frame, so the time is caught to within one frame, and the negative start value
    // keeps only the first sighting.
    if (jumpStart < 0 && splash().playButton()->getLocalZOrder() == 5) jumpStart = now();
    return splash().isTouchEnabled();
  }));
  EXPECT_NEAR(now() - full, 5.8, kFrame + kSlack);
  EXPECT_NEAR(now() - jumpStart, Splash::kReadyAfterJumpSeconds, kFrame + kSlack);
  EXPECT_TRUE(splash().areButtonsActive());
}

// Checks where the intro leaves the buttons and characters, since an entry move that stopped short
// would leave them off their places.
TEST_F(TitleScreen, IntroBringsEveryPieceToRest) {
  start();
  runToReady();
  struct Rest {
    const char* picture;
    engine::Vec2 design;
  };
  const Rest items[] = {{"BT_Sound.png", {354, 82}},
                        {"BT_Level_MoreApps.png", {673, 81}},
                        {"BT_Rateus_splash.png", {918, 709}},
                        {"BT_info.png", {60, 700}}};
  for (const Rest& item : items) {
    SCOPED_TRACE(item.picture);
    engine::Node* node = menuItem(item.picture);
    ASSERT_NE(node, nullptr);
    // Positions are converted back to design units, so the table does not depend on how the window
    // scales the layout.
    EXPECT_NEAR(driver().toDesign(node->getPosition()).x, item.design.x, 0.01);
    EXPECT_NEAR(driver().toDesign(node->getPosition()).y, item.design.y, 0.01);
  }
  const char* idle[] = {"1_close_eye", "2_rotate", "3_rotate_lens"};
  std::vector<engine::Node*> characters = driver().findAll(byClass("SkeletonNode"));
  ASSERT_EQ(characters.size(), 3u);
  // Relies on findAll() returning the characters in the same order as the idle names above.
  for (int i = 0; i < 3; ++i) {
    auto* character = static_cast<engine::SkeletonNode*>(characters[i]);
    EXPECT_EQ(character->getCurrentAnimationName(), idle[i]);
    EXPECT_TRUE(character->isCurrentAnimationLooping());
  }
  EXPECT_EQ(sounds(driver(), "whoo_came.mp3"), 5u);
  EXPECT_EQ(sounds(driver(), "welcome_splash.mp3"), 1u);
}

// Two separate gates are at work: isTouchEnabled() lets the play button answer, while the side
// buttons also need areButtonsActive(). The test builds the moment when only the first is open.
TEST_F(TitleScreen, PlayWorksAsSoonAsInputIsOnWhileTheSideButtonsWaitForTheIntro) {
  start();
  runToBarFull();
  // 3 seconds after the bar is full is still well inside the 5.8 second intro, so input has not
  // come on by itself yet.
  driver().advance(3.0);       // the play button has grown, every side button is in place
  gameState().RingIndex = 20;  // a pop-up closing early gives input back
  driver().advance(kFrame);
  ASSERT_TRUE(splash().isTouchEnabled());
  ASSERT_FALSE(splash().areButtonsActive());

  for (const char* side : {"BT_Rateus_splash.png", "BT_info.png", "BT_Level_MoreApps.png"}) {
    tapNode(menuItem(side));
  }
  EXPECT_EQ(hostCalls(driver(), "showMoreApps"), 0u);
  EXPECT_EQ(popups(), 0u);
  // A refused tap makes no click sound either, so the player gets no sign that the button was
  // pressed.
  EXPECT_EQ(sounds(driver(), "playSound.mp3"), 0u);

  tapNode(splash().playButton());
  EXPECT_EQ(sounds(driver(), "particle.mp3"), 1u);
  EXPECT_FALSE(gameState().isSplash);
  EXPECT_FALSE(splash().isTouchEnabled());
  EXPECT_NE(driver().find(byClass("ParticleSystem")), nullptr);
  // Set to 1 after the tap to show that leaving for the picker settles the poster state at 3, even
  // with a poster marked as up.
  gameState().isWebPosterLoaded = 1;
  // The route follows the tap by about a second: not yet at 0.9, done by 1.05.
  driver().advance(0.9);
  EXPECT_NE(testing_front::lastRoute(driver()), "onLevelSelect");
  driver().advance(0.15);
  EXPECT_EQ(testing_front::lastRoute(driver()), "onLevelSelect");
  EXPECT_EQ(gameState().isWebPosterLoaded, 3);
}

TEST_F(TitleScreen, SideButtonsOnceActive) {
  start();
  runToReady();
  tapNode(menuItem("BT_Rateus_splash.png"));
  auto calls = driver().events().ofType("host");
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back().text("call"), "showMoreApps");
  EXPECT_EQ(calls.back().text("link"), game::config::kStorePageLink);

  // The previous tap only made a host call and left input on, so this second button still answers.
  tapNode(menuItem("BT_info.png"));
  ASSERT_EQ(popups(), 1u);
  EXPECT_EQ(driver().find(byClass("RingAlertExtra"))->getLocalZOrder(), Splash::kSocialDepth);
  EXPECT_EQ(gameState().AlertIndexEx, game::RingAlertExtra::kSocialFace);
  EXPECT_FALSE(splash().isTouchEnabled());
  // One click for each of the two buttons tapped.
  EXPECT_EQ(sounds(driver(), "playSound.mp3"), 2u);
}

// Tries the key in three states: 1 second into loading, 2 seconds into the intro, and with the
// social card covering a ready screen.
TEST_F(TitleScreen, BackKeyIsDeadWhileTheMenuIsOff) {
  start();
  driver().advance(1.0);
  driver().back();
  EXPECT_EQ(popups(), 0u) << "loading";
  runToBarFull();
  driver().advance(2.0);
  driver().back();
  EXPECT_EQ(popups(), 0u) << "intro";
  runToReady();
  tapNode(menuItem("BT_info.png"));
  driver().back();
  EXPECT_EQ(popups(), 1u) << "social card up";
  // A count of one cannot tell whether the exit confirmation took the card's place, so the face is
  // checked too.
  EXPECT_EQ(gameState().AlertIndexEx, game::RingAlertExtra::kSocialFace);
  EXPECT_EQ(hostCalls(driver(), "isAvailAd"), 0u);
}

TEST_F(TitleScreen, BackKeyWhenReadyAsksForAnInterstitialAndRaisesTheExitConfirmation) {
  start();
  runToReady();
  driver().back();
  ASSERT_EQ(popups(), 1u);
  EXPECT_EQ(driver().find(byClass("RingAlertExtra"))->getLocalZOrder(), game::kPopupDepth);
  EXPECT_EQ(gameState().AlertIndexEx, game::RingAlertExtra::kExitFace);
  EXPECT_EQ(hostCalls(driver(), "isAvailAd"), 1u);
  EXPECT_FALSE(splash().isTouchEnabled());

  // Gives the card time to come up before its button is tapped.
  driver().advance(1.0);
  // Limited to visible nodes, so a hidden picture of the same name cannot be tapped by mistake.
  tapNode(driver().find(byPicture("BT_No.png", true)));
  driver().advance(0.5);
  EXPECT_EQ(popups(), 0u);
  EXPECT_TRUE(splash().isTouchEnabled());
}

// Goes through the online extras one by one and expects none of them, with the button itself still
// giving feedback.
TEST_F(TitleScreen, OfflineThereIsNoPosterNoRequestNoHiddenListAndMoreGamesOnlyPulsesAndClicks) {
  start({1024, 768}, false);
  EXPECT_EQ(logLines(driver(), "web poster"), 0u);
  EXPECT_EQ(gameState().AlertIndex, 0);
  EXPECT_EQ(logLines(driver(), kRequestLine), 0u);
  EXPECT_EQ(driver().find(byClass("RingAlert_MoreGame")), nullptr);
  runToReady();

  engine::Node* moreGames = menuItem("BT_Level_MoreApps.png");
  ASSERT_NE(moreGames, nullptr);
  // The button already runs its idle actions, so the pulse is measured as one action more than
  // this count.
  const size_t swaying = moreGames->getNumberOfRunningActions();
  tapNode(moreGames);
  EXPECT_EQ(moreGames->getNumberOfRunningActions(), swaying + 1);
  EXPECT_EQ(sounds(driver(), "playSound.mp3"), 1u);
  EXPECT_EQ(hostCalls(driver(), "showMoreApps"), 0u);
  EXPECT_EQ(driver().find(byClass("RingAlert_MoreGame")), nullptr);
  EXPECT_FALSE(gameState().isLoadMoreGames);
  // The tap must not leave the screen locked, as no pop-up came up whose closing would give input
  // back.
  EXPECT_TRUE(splash().isTouchEnabled());
}

TEST_F(TitleScreen, OnlineItRaisesThePosterAndAsksForTheFeaturedGame) {
  start({1024, 768}, true);
  EXPECT_EQ(logLines(driver(), "web poster"), 1u);
  EXPECT_EQ(gameState().AlertIndex, 201);
  EXPECT_TRUE(gameState().isSplash);
  EXPECT_EQ(logLines(driver(), kRequestLine), 1u);
}

// One state of the downloaded list, and where the button must lead in that state.
struct MoreGamesCase {
  const char* name;
  const char* document;  // moregame.json in the writable folder; null: none
  bool allIcons;
  bool opensList;  // else the developer page
};

// The list needs both a usable document and all icons. The cases fail one condition at a time:
// {"a":1} is refused although the icons are in, and the full document is refused while they are
// not.
TEST_F(TitleScreen, OnlineMoreGamesOpensTheListOnlyWhenItAndAllItsIconsAreIn) {
  const MoreGamesCase cases[] = {
      {"no document yet", nullptr, true, false},
      {"document too short", "{\"a\":1}", true, false},
      {"icons still downloading", "{\"moregames\":[{\"name\":\"x\"}]}", false, false},
      {"list ready", "{\"moregames\":[{\"name\":\"x\"}]}", true, true},
  };
  for (const MoreGamesCase& c : cases) {
    SCOPED_TRACE(c.name);
    start({1024, 768}, true);
    // Written after start(), because the data folder is the new driver's, and before the button is
    // used.
    if (c.document) std::ofstream(driver().dataFolder() + "/moregame.json") << c.document;
    gameState().isLoadedAllImageFromServer = c.allIcons;
    runToReady();
    // Calls the handler directly, so the outcome does not depend on hitting the button.
    splash().onMoreGame();
    EXPECT_EQ(gameState().isLoadMoreGames, c.opensList);
    // Exactly one of the two ways out is taken: the list, or a single call for the developer page.
    EXPECT_EQ(hostCalls(driver(), "showMoreApps"), c.opensList ? 0u : 1u);
    bool listRaised = false;
    for (engine::Node* popup : driver().findAll(byClass("RingAlert_MoreGame"))) {
      // Being in the scene is not enough, since the list can be there at scale 0, unseen. It
      // counts as raised only with a visible size, its own tag and the pop-up depth.
      listRaised |= popup->getScale() != 0 && popup->getTag() == game::RingAlert_MoreGame::kTag &&
                    popup->getLocalZOrder() == game::kPopupDepth;
    }
    EXPECT_EQ(listRaised, c.opensList);
    EXPECT_EQ(gameState().AlertIndex_MoreGame, 200);
  }
}

TEST_F(TitleScreen, SoundButtonTogglesTheMusicAndTheStoredSetting) {
  start();
  EXPECT_EQ(driver().audio().musicState(), engine::MusicState::Playing);
  runToReady();
  tapNode(splash().soundItem());
  // Reads with a default of true, so false can only come from a stored value.
  EXPECT_FALSE(driver().settings().getBoolForKey("isSound", true));
  EXPECT_EQ(driver().audio().musicState(), engine::MusicState::Paused);
  EXPECT_NE(driver().find(byPicture("BT_Mute.png")), nullptr);
  driver().advance(0.5);
  tapNode(splash().soundItem());
  EXPECT_TRUE(driver().settings().getBoolForKey("isSound"));
  EXPECT_EQ(driver().audio().musicState(), engine::MusicState::Playing);
  EXPECT_EQ(driver().find(byPicture("BT_Mute.png")), nullptr);

  // Second half: a setting stored earlier must be applied when the title screen is built again.
  // The 0.5 seconds outlast the 0.25 second fade.
  driver().settings().setBoolForKey("isSound", false);
  game::ScreenManager::onSplash();
  driver().advance(0.5);
  EXPECT_EQ(driver().audio().musicState(), engine::MusicState::Paused);
  EXPECT_NE(driver().find(byPicture("BT_Mute.png")), nullptr);
}

// isWebPosterLoaded is a small state machine polled each frame: 1 turns input off, 2 says the
// poster has closed and gives input back, and 3 marks that as handled.
TEST_F(TitleScreen, PosterUpKeepsInputOffAndItsClosingGivesItBack) {
  start();
  runToReady();
  gameState().isWebPosterLoaded = 1;
  driver().advance(kFrame);
  EXPECT_FALSE(splash().isTouchEnabled());
  gameState().isWebPosterLoaded = 2;
  driver().advance(kFrame);
  EXPECT_TRUE(splash().isTouchEnabled());
  EXPECT_EQ(gameState().isWebPosterLoaded, 3);
}

TEST_F(TitleScreen, PosterClosedDuringLoadingWaitsForTheIntro) {
  start();
  gameState().isWebPosterLoaded = 2;
  driver().advance(1.0);
  // Still 2, so the close is kept waiting and not lost; the first frame after the bar fills takes
  // it up and moves it to 3.
  EXPECT_EQ(gameState().isWebPosterLoaded, 2);
  EXPECT_FALSE(splash().isTouchEnabled());
  runToBarFull();
  driver().advance(kFrame);
  EXPECT_EQ(gameState().isWebPosterLoaded, 3);
}

TEST_F(TitleScreen, FeaturedIconShowsOnlyWhileTheTitleScreenStillAskedForIt) {
  for (bool stillOnTitle : {true, false}) {
    SCOPED_TRACE(stillOnTitle ? "title up" : "play already tapped");
    start();
    // Tapping play clears isSplash, so false stands for an icon that arrives after the player has
    // chosen to leave.
    gameState().isSplash = stillOnTitle;
    auto icon = engine::Director::getInstance()->getTextureCache().addImage("web_icon.png");
    ASSERT_NE(icon, nullptr);
    splash().onNewGameIcon(icon);
    // The frame, the picture and both globals must change together; a late icon changes none of
    // them.
    EXPECT_EQ(splash().newGameFrame()->isVisible(), stillOnTitle);
    EXPECT_EQ(splash().newGameIcon()->getTexture() == icon.get(), stillOnTitle);
    EXPECT_EQ(gameState().isNewGameTextureLoaded, stillOnTitle);
    EXPECT_EQ(gameState().webNewGameTexture == icon, stillOnTitle);
  }
}

// Runs in landscape and portrait, because the frame has to find room in both layouts.
TEST_F(TitleScreen, CachedIconReturnsWithoutARequestOnScreenClearOfEveryButton) {
  for (engine::Size size : {engine::Size{1024, 768}, engine::Size{768, 1024}}) {
    SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
    start(size, true);
    auto icon = engine::Director::getInstance()->getTextureCache().addImage("web_icon.png");
    gameState().isNewGameTextureLoaded = true;
    gameState().webNewGameTexture = icon;
    gameState().webIconLink_Stable = "market://details?id=org.numbers.featured";
    // The online launch has already made its own request, so the test compares with this count and
    // not with zero.
    const size_t requests = logLines(driver(), kRequestLine);
    // Builds the title screen again with the icon already in the globals, which is what coming
    // back from another screen does.
    game::ScreenManager::onSplash();
    driver().advance(0.5);
    EXPECT_EQ(logLines(driver(), kRequestLine), requests);
    ASSERT_TRUE(splash().newGameFrame()->isVisible());
    EXPECT_EQ(splash().newGameIcon()->getTexture(), icon.get());

    // Buttons move during the intro, so overlaps are measured only once they are at rest.
    runToReady();
    const engine::Rect frame = splash().newGameFrame()->getBoundingBox();
    const engine::Rect screen{0, 0, size.width, size.height};
    EXPECT_TRUE(screen.containsPoint(frame.origin));
    EXPECT_TRUE(screen.containsPoint({frame.getMaxX(), frame.getMaxY()}));
    std::vector<engine::Node*> buttons = driver().findAll(byClass("MenuItemImage"));
    // Added by hand so that the play button is checked along with the menu items.
    buttons.push_back(splash().playButton());
    for (engine::Node* button : buttons) {
      EXPECT_FALSE(frame.intersectsRect(button->getBoundingBox())) << driver::pictureOf(*button);
    }
    tapNode(splash().newGameFrame());
    auto calls = driver().events().ofType("host");
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().text("link"), gameState().webIconLink_Stable);
  }
}

// A title whose play button did not decode left no screen at all, and a picker's picture that
// claimed 100000x100000 left Play doing nothing. Broken pictures, decorations or not, show as
// placeholders, and the way to the picker and into it still works.
TEST(TitleScreenPictures, BrokenPicturesShowAsPlaceholdersAndTheWayToThePickerStillWorks) {
  // Declared before the driver so that the folder outlives it. The header written below passes its
  // length of 33 explicitly, because a plain C string would end at the first zero byte.
  const engine::testing::TempFolder folder;
  for (const char* picture : {"splash_bg.png", "title.png", "loading_inside.png", "play.png"}) {
    folder.write(picture, "\x89PNG\r\n\x1a\n not really");
  }
  // A sound PNG header (signature, IHDR length and type) with sides of 100000.
  folder.write("BG_selection.png",
               std::string("\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x01\x86\xa0\x00\x01\x86\xa0"
                           "\x08\x06\x00\x00\x00\x00\x00\x00\x00",
                           33));
  driver::GameDriverDesc desc = withSize({1024, 768});
  desc.assetFolders = app::builtInAssetFolders();
  // Put in front of the built-in folders so that the broken pictures are found before the good
  // ones of the same name.
  desc.assetFolders.insert(desc.assetFolders.begin(), folder.path());
  GameDriver driver(desc);
  Splash* splash = testing_front::running<Splash>(driver, "Splash");
  ASSERT_NE(splash, nullptr);
  ASSERT_NE(splash->loadingBar(), nullptr) << "built on its placeholder";
  // The placeholder has a real size of 128 by 128, so the play button keeps an area that can be
  // tapped.
  EXPECT_EQ(splash->playButton()->getContentSize(), (engine::Size{128, 128}));
  ASSERT_TRUE(runUntil(driver, [&] { return splash->areButtonsActive(); }));
  driver.tap(driver.designCentre(*splash->playButton()));
  // Longer than the one second or so between the tap and the route; the 0.6 below then outlasts
  // the picker's 0.5 second fade.
  driver.advance(1.1);
  EXPECT_EQ(testing_front::lastRoute(driver), "onLevelSelect");
  driver.advance(0.6);
  EXPECT_NE(driver.find(byClass("LevelSelect")), nullptr);
}

}  // namespace
