// The real title screen against the local feed server: what a newcomer sees (the poster, the
// featured game, the more-games list once its icons are in), and leaving while the feed is slow.
#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "feed_FeedFixture.h"
#include "game/popups/RingAlert.h"
#include "game/popups/RingAlert_MoreGame.h"
#include "game/screens/Splash.h"
#include "game/shell/GameState.h"
#include "game/shell/GrownUpSettings.h"
#include "game/shell/ScreenManager.h"

namespace feedtest {
namespace {

using feedserver::FeedFault;
using feedserver::FeedServer;

class TitleFeedTest : public FeedTest {
 protected:
  game::Splash* launch() {
    driver->launch();
    advance(0.1);
    return splash();
  }
  game::Splash* splash() const {
    return static_cast<game::Splash*>(driver->find(byClass("Splash")));
  }
};

TEST_F(TitleFeedTest, NewcomerSeesThePosterTheFeaturedGameAndThenTheList) {
  game::Splash* title = launch();
  ASSERT_TRUE(title);
  const game::GameState& state = game::gameState();
  ASSERT_TRUE(advanceUntil([&] {
    return state.isWebPosterLoaded == 1 && state.isNewGameTextureLoaded &&
           state.isLoadedAllImageFromServer;
  }));
  EXPECT_EQ(requestsOf(FeedServer::kBannerPath), 1u);
  EXPECT_EQ(requestsOf(FeedServer::kSingleGamePath), 1u);
  EXPECT_EQ(requestsOf(FeedServer::kMoreGamesPath), 1u);
  EXPECT_TRUE(title->newGameFrame()->isVisible());
  auto* poster = static_cast<game::RingAlert*>(title->getChildByTag(game::Splash::kPosterTag));
  ASSERT_TRUE(poster);
  // The poster's entrance, and the loading bar and intro however far the wait for the feed took
  // the game's clock (a slow machine may get the whole feed in before the bar is full).
  advance(12);
  ASSERT_TRUE(title->areButtonsActive());
  EXPECT_TRUE(dataFileExists("webPoster1.png"));
  EXPECT_FALSE(title->isTouchEnabled());  // the poster keeps the title's input off

  driver->tap(driver->designCentre(*poster->closeButton()));
  advance(1.5);
  EXPECT_EQ(title->getChildByTag(game::Splash::kPosterTag), nullptr);
  EXPECT_TRUE(title->isTouchEnabled());

  server->clearRequests();
  title->onMoreGame();
  advance(1);
  EXPECT_TRUE(state.isLoadMoreGames);
  EXPECT_TRUE(server->requests().empty());
  EXPECT_EQ(driver->findAll(byClass("RingAlert_MoreGame")).size(), 2u);  // fetcher, viewer
}

TEST_F(TitleFeedTest, FeaturedGameOpensOnlyWebAndStoreLinks) {
  const struct {
    const char* link;
    bool opened;
  } cases[] = {{"market://details?id=org.numbers.featured", true},
               {"https://example.org/featured", true},
               {"javascript:alert(1)", false},
               {"file:///etc/passwd", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    driver.reset();  // one launch per case
    driver = std::make_unique<driver::GameDriver>(unlaunched());
    server->setFault(FeedServer::kBannerPath, FeedFault::Status500);  // no poster over the title
    serveDocument("singlegame.json",
                  R"({"singlegame": [{"icon": "{{host}}/images/featured.png", "ituneslink": ")" +
                      std::string(c.link) + R"("}]})");
    game::Splash* title = launch();
    ASSERT_TRUE(title);
    game::grownups::setLinkGate(false);  // where the link leads, without the grown-ups' gate
    ASSERT_TRUE(advanceUntil([] { return game::gameState().isNewGameTextureLoaded; }));
    advance(12);  // loading bar and intro: the side buttons become active
    ASSERT_TRUE(title->areButtonsActive());
    driver->tap(driver->designCentre(*title->newGameFrame()));
    EXPECT_EQ(openedLinks(),
              c.opened ? std::vector<std::string>{c.link} : std::vector<std::string>{});
  }
}

TEST_F(TitleFeedTest, RepliesArrivingAfterTheTitleScreenWasReplacedAreDropped) {
  server->setFault(FeedServer::kBannerPath, FeedFault::Stall);
  server->setFault(FeedServer::kSingleGamePath, FeedFault::Stall);
  server->setFault("/images/icon_3.png", FeedFault::Stall);
  ASSERT_TRUE(launch());
  ASSERT_TRUE(advanceUntil([this] { return requestsOf("/images/icon_3.png") == 1; }));
  game::gameState().isSplash = false;
  game::ScreenManager::onLevelSelect();
  advance(1);
  ASSERT_EQ(splash(), nullptr);
  server->releaseStalls();
  advance(1);
  EXPECT_EQ(client->pendingCount(), 0u);
  EXPECT_FALSE(game::gameState().isLoadedAllImageFromServer);
  EXPECT_FALSE(game::gameState().isNewGameTextureLoaded);

  // The next visit fetches the list again from its first entry.
  server->clearFaults();
  server->clearRequests();
  game::ScreenManager::onSplash();
  ASSERT_TRUE(advanceUntil([] { return game::gameState().isLoadedAllImageFromServer; }));
  EXPECT_EQ(requestsOf(FeedServer::kMoreGamesPath), 1u);
  EXPECT_EQ(requestsOf("/images/icon_1.png"), 1u);
}

}  // namespace
}  // namespace feedtest
