// The poster pop-up against the local feed server: rotation of the turns, the cached poster, and
// a reply that arrives after its pop-up and screen are gone.
#include <gtest/gtest.h>

#include "engine/assets/ImageCheck.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "feed_FeedFixture.h"
#include "game/popups/RingAlert.h"
#include "game/shell/GameState.h"
#include "game/shell/SettingKeys.h"
#include "game/shell/StoredSettings.h"

namespace feedtest {
namespace {

using feedserver::FeedFault;
using feedserver::FeedServer;
namespace settings = game::settings;
namespace keys = game::keys;

// A test names a turn, raises the pop-up on a screen and moves the game clock until the global
// game state shows how it ended. The fixture holds the steps the tests share, and closePoster and
// the tests use popup without a null check, so they first assert that showPosterOfTurn returned
// one.
class PosterTest : public FeedTest {
 protected:
  // Raises the poster on a fresh screen and waits until it has slid in.
  game::RingAlert* showPosterOfTurn(int turn) {
    // The turn reaches the pop-up only through this stored setting, so it has to be written before
    // raisePoster.
    settings::setInt(keys::kPosterTurnIndex, turn);
    showScreen();
    popup = screen->raisePoster();
    if (!popup) return nullptr;
    // Tests tell the outcomes apart by this value: 1 while the poster is shown, 2 once it was
    // closed or its cached file could not be read, 3 when the screen was left before the poster
    // could show.
    if (!advanceUntil([] { return game::gameState().isWebPosterLoaded == 1; })) return nullptr;
    advance(1.0);                                // entrance and save
    if (!popup->posterStored()) return nullptr;  // waits for the file
    return popup;
  }
  // A missing screen counts as no pop-up.
  bool popupIsUp() const { return screen && screen->getChildByTag(102) != nullptr; }
  void closePoster() {
    // The tap goes through the driver's input at the button's centre, and the clock then runs on
    // so that the closing has finished before a test looks at its results.
    driver->tap(driver->designCentre(*popup->closeButton()));
    advance(1.2);
  }

  // Set as soon as the pop-up is raised, so it can be non-null even when showPosterOfTurn returned
  // null after a failed wait. No test uses it again once the poster was closed.
  game::RingAlert* popup = nullptr;
};

// Landscape only: turn 3 gives "/images/poster_landscape_3.png". The portrait test spells out its
// own path.
std::string posterPath(int turn) {
  return "/images/poster_landscape_" + std::to_string(turn) + ".png";
}

TEST_F(PosterTest, FirstRunShowsTurnOneSavesItAndClosingStoresTheCacheFlagAndTurnTwo) {
  ASSERT_TRUE(showPosterOfTurn(1));
  EXPECT_TRUE(popup->poster()->isVisible());
  EXPECT_EQ(popup->poster()->getContentSize().width, 940);
  EXPECT_EQ(requestsOf(FeedServer::kBannerPath), 1u);
  EXPECT_EQ(requestsOf(posterPath(1)), 1u);
  const std::string saved = readDataFile("webPoster1.png");
  // The check gets a pointer and a length into saved, so saved has to stay alive and unchanged
  // during the call.
  const engine::ImageHeaderCheck size =
      engine::checkImageHeader({reinterpret_cast<const uint8_t*>(saved.data()), saved.size()});
  EXPECT_EQ(size.width, 940);  // the poster at the uniform scale of 1
  EXPECT_EQ(size.height, 700);
  EXPECT_NE(readDataFile("bannerFile.json").find("banner5"), std::string::npos);
  EXPECT_EQ(settings::getString(keys::webPosterGameLink(1)),
            "market://details?id=org.numbers.sample1");

  closePoster();
  EXPECT_FALSE(popupIsUp());
  EXPECT_TRUE(settings::getBool(keys::webPosterLoadedInCache(1)));
  // The turn moves on at the close, not when the poster appears: the test of stored turns out of
  // range still reads 1 while the poster is up.
  EXPECT_EQ(settings::getInt(keys::kPosterTurnIndex), 2);
  EXPECT_EQ(game::gameState().isWebPosterLoaded, 2);
  EXPECT_EQ(game::gameState().RingIndex, 20);
  EXPECT_EQ(game::gameState().AlertIndex, 0);
}

TEST_F(PosterTest, PortraitShowsThePortraitPosterAtThePortraitCentreAndClosesToo) {
  // Has to be set before the pop-up is raised, because it decides which picture is requested and
  // where the poster and its button are placed.
  game::gameState().deviceOrientation = 2;
  ASSERT_TRUE(showPosterOfTurn(2));
  EXPECT_EQ(requestsOf("/images/poster_portrait_2.png"), 1u);
  EXPECT_EQ(popup->poster()->getContentSize().width, 700);
  // Half of 768 by 1024.
  EXPECT_EQ(popup->poster()->getPosition(), (engine::Vec2{384, 512}));
  EXPECT_EQ(popup->closeButton()->getPosition(), (engine::Vec2{655, 885}));
  EXPECT_TRUE(dataFileExists("webPoster2.png"));
  // Calls the close handler directly, so this test covers the handler without the tap that
  // closePoster makes.
  popup->onwebClose();
  advance(1.2);
  EXPECT_FALSE(popupIsUp());
  EXPECT_EQ(settings::getInt(keys::kPosterTurnIndex), 3);
}

TEST_F(PosterTest, TappingThePosterOpensItsStoreLink) {
  ASSERT_TRUE(showPosterOfTurn(3));
  driver->tap(driver->designCentre(*popup->poster()));
  driver->tap(driver->designCentre(*popup->poster()));
  // Two equal entries, one for each tap: a tap opens the link and leaves the poster up, ready for
  // the next.
  const std::vector<std::string> expected(2, "market://details?id=org.numbers.sample3");
  EXPECT_EQ(openedLinks(), expected);
  EXPECT_TRUE(popup->poster()->isVisible());
}

TEST_F(PosterTest, ClosingTurnFiveWrapsToOne) {
  ASSERT_TRUE(showPosterOfTurn(5));
  closePoster();
  EXPECT_EQ(settings::getInt(keys::kPosterTurnIndex), 1);
}

// A turn that names no feed entry showed nothing and never moved on: no poster ever again.
TEST_F(PosterTest, AStoredTurnOutOfRangeShowsTurnOneAndMovesOnFromThere) {
  // Two values below the range, the first one above it, and the largest int, for which adding one
  // to the stored turn would overflow.
  for (const int stored : {-5, 0, 6, 2147483647}) {
    SCOPED_TRACE(stored);
    ASSERT_TRUE(showPosterOfTurn(stored));
    EXPECT_TRUE(popup->poster()->isVisible());
    // The stored turn is already corrected while the poster is up, so the close then counts on
    // from 1 to 2.
    EXPECT_EQ(settings::getInt(keys::kPosterTurnIndex), 1);
    EXPECT_EQ(settings::getString(keys::webPosterGameLink(1)),
              "market://details?id=org.numbers.sample1");
    EXPECT_TRUE(loggedProblem("stored turn " + std::to_string(stored) + " is not 1 to 5"));
    closePoster();
    EXPECT_EQ(settings::getInt(keys::kPosterTurnIndex), 2);
  }
}

TEST_F(PosterTest, UnchangedLinkShowsTheCachedPosterWithoutAnImageRequest) {
  ASSERT_TRUE(showPosterOfTurn(1));
  closePoster();
  // From here the counts cover the second visit only.
  server->clearRequests();

  // Closing moved the turn on to 2, so it is set back to 1, the turn whose poster is now cached.
  ASSERT_TRUE(showPosterOfTurn(1));
  EXPECT_TRUE(popup->poster()->isVisible());
  // The feed document is still fetched, since only its link can tell whether the cached poster is
  // current.
  EXPECT_EQ(requestsOf(FeedServer::kBannerPath), 1u);
  EXPECT_EQ(requestsOf(posterPath(1)), 0u);
  closePoster();
  EXPECT_EQ(settings::getInt(keys::kPosterTurnIndex), 2);  // advances from the cache too
}

TEST_F(PosterTest, ChangedLinkDownloadsAgain) {
  ASSERT_TRUE(showPosterOfTurn(1));
  closePoster();
  server->clearRequests();
  std::string banner = readDataFile("bannerFile.json");
  // The closing quote belongs to the match, so a longer name that merely begins with sample1 is
  // not taken for it.
  const std::string oldLink = "org.numbers.sample1\"";
  banner.replace(banner.find(oldLink), oldLink.size(), "org.numbers.renamed\"");
  serveDocument("banner.json", banner);

  ASSERT_TRUE(showPosterOfTurn(1));
  EXPECT_EQ(requestsOf(posterPath(1)), 1u);
  EXPECT_EQ(settings::getString(keys::webPosterGameLink(1)),
            "market://details?id=org.numbers.renamed");
}

TEST_F(PosterTest, CachedPosterThatCannotBeReadForgetsEveryCachedPoster) {
  ASSERT_TRUE(showPosterOfTurn(1));
  closePoster();
  // The flag for turn 1 stays set while its file goes, which leads the pop-up to a cached poster
  // it cannot read.
  std::filesystem::remove(std::filesystem::path(driver->dataFolder()) / "webPoster1.png");
  // Marks a second turn as cached, so that the loop below can show that the flags of other turns
  // are cleared too.
  settings::setBool(keys::webPosterLoadedInCache(2), true);

  settings::setInt(keys::kPosterTurnIndex, 1);
  // Raised by hand, because showPosterOfTurn would wait for a poster that does not appear here.
  showScreen();
  screen->raisePoster();
  ASSERT_TRUE(advanceUntil([this] { return !popupIsUp(); }));
  for (int turn = 1; turn <= 5; ++turn) {
    EXPECT_FALSE(settings::getBool(keys::webPosterLoadedInCache(turn))) << turn;
  }
  EXPECT_EQ(game::gameState().isWebPosterLoaded, 2);
  EXPECT_EQ(game::gameState().RingIndex, 20);
  EXPECT_TRUE(game::gameState().webPosterGameLink.empty());
}

TEST_F(PosterTest, ReplyAfterThePopupAndScreenAreGoneIsDropped) {
  server->setFault(FeedServer::kBannerPath, FeedFault::Stall);
  game::gameState().isSplash = true;
  showScreen();
  ASSERT_TRUE(screen->raisePoster());
  // The request must have reached the server before the screen goes, or there would be no late
  // reply to drop.
  ASSERT_TRUE(advanceUntil([this] { return requestsOf(FeedServer::kBannerPath) == 1; }));
  leaveScreen();
  server->releaseStalls();
  advance(1.0);
  EXPECT_EQ(client->pendingCount(), 0u);
  EXPECT_EQ(game::gameState().isWebPosterLoaded, 3);
  EXPECT_FALSE(dataFileExists("bannerFile.json"));
}

TEST_F(PosterTest, PosterArrivingAfterTheTitleScreenWasLeftShowsNothing) {
  server->setFault(posterPath(1), FeedFault::Stall);
  showScreen();
  game::RingAlert* alert = screen->raisePoster();
  // The feed document has been handled by now and only the picture is held back, so the flag
  // changes between the two replies.
  ASSERT_TRUE(advanceUntil([this] { return requestsOf(posterPath(1)) == 1; }));
  game::gameState().isSplash = false;  // the play button was tapped; the screen is still up
  server->releaseStalls();
  ASSERT_TRUE(advanceUntil([] { return game::gameState().AlertIndex == 0; }));
  EXPECT_FALSE(alert->poster()->isVisible());
  EXPECT_EQ(game::gameState().RingIndex, 20);
  EXPECT_EQ(game::gameState().isWebPosterLoaded, 3);
}

}  // namespace
}  // namespace feedtest
