// The more-games pop-up against the local feed server: the hidden fetcher, its icon chain, the
// viewer built from what the fetcher stored, and leaving the title screen mid-chain.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/host/DesktopHost.h"
#include "engine/assets/TextureCache.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/services/PlatformServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "feed_FeedFixture.h"
#include "game/popups/RingAlert_MoreGame.h"
#include "game/shell/GameState.h"

namespace feedtest {
namespace {

using feedserver::FeedFault;
using feedserver::FeedServer;

// Counts from 1, as the sample's files do, so entry 0 of a document asks for iconPath(1).
std::string iconPath(int i) { return "/images/icon_" + std::to_string(i) + ".png"; }

// n entries; entry i names icon (i % 16) + 1 of the sample.
std::string moreGamesDocument(int n) {
  // The {{host}} marks stay in the text; the server puts its own address there when it serves the
  // document.
  std::string document = R"({"moregame": [)";
  for (int i = 0; i < n; ++i) {
    // The comma goes before an entry, not after, so there is none to strip at the end and n = 0
    // still gives valid JSON with an empty list.
    if (i > 0) document += ",";
    // Entry 17, for example, gets icon_2.png (17 % 16 + 1), the link ending in app17 and the name
    // "App 17": the icons repeat after sixteen, names and links do not, so the tests can tell the
    // entries apart.
    document += R"({"icon": "{{host}})" + iconPath(i % 16 + 1) +
                R"(", "ituneslink": "market://details?id=app)" + std::to_string(i) +
                R"(", "appname": "App )" + std::to_string(i) + R"("})";
  }
  return document + "]}";
}

size_t iconRequests(const FeedServer& server) {
  // Taken once into a local, so that both iterators belong to the same list even if requests are
  // still arriving. Repeated requests for one icon count each time.
  const auto requests = server.requests();
  return size_t(std::count_if(requests.begin(), requests.end(), [](const std::string& path) {
    // A search backwards from position 0 can match only at the start, which makes this a prefix
    // test that does not scan the rest of the path.
    return path.rfind("/images/icon_", 0) == 0;
  }));
}

// Whether any pixel of the texture covers anything (the null renderer keeps every texture's
// pixels; a picture not yet in reads as transparent).
bool holdsPixels(engine::Texture* texture) {
  const auto pixels = engine::Director::getInstance()->getRenderer()->readPixels(texture);
  if (!pixels) return false;
  // Pixels are four bytes in RGBA order, so alpha sits at 3, 7, 11 and so on. The first one above
  // zero settles the answer.
  for (size_t i = 3; i < pixels->rgba.size(); i += 4) {
    if (pixels->rgba[i] != 0) return true;
  }
  return false;
}

// The pictures and labels under node that are not drawn as they should be: a sprite whose picture
// has no pixels, a label with a name and no picture.
std::vector<std::string> missingPictures(engine::Node& node) {
  // Names are collected instead of counted: the tests compare with an empty list, and a failure
  // then prints which pictures were missing.
  std::vector<std::string> missing;
  if (auto* sprite = dynamic_cast<engine::Sprite*>(&node)) {
    // The null test comes first because holdsPixels hands the texture straight to the renderer.
    if (!sprite->getTexture() || !holdsPixels(sprite->getTexture()))
      missing.push_back(sprite->getFileName());
  }
  if (auto* label = dynamic_cast<engine::Label*>(&node)) {
    if (label->getImage().rgba.empty()) missing.push_back("label " + label->getString());
  }
  for (const auto& child : node.getChildren()) {
    // Goes down the whole tree, so one call on a pop-up covers its card, the scroll view and the
    // boxes inside.
    for (std::string& name : missingPictures(*child)) missing.push_back(std::move(name));
  }
  return missing;
}

class MoreGamesTest : public FeedTest {
 protected:
  // Runs the chain to its end; the largest number of requests in flight at once along the way.
  size_t runChain() {
    size_t mostInFlight = 0;
    // The result is dropped on purpose: whether the chain got to its end is for the caller to
    // check. The flag ends a full chain; with fewer than sixteen icons it stays false, and the
    // empty queue ends the wait instead.
    advanceUntil([&] {
      mostInFlight = std::max(mostInFlight, client->pendingCount());
      return game::gameState().isLoadedAllImageFromServer || client->pendingCount() == 0;
    });
    return mostInFlight;
  }
};

// Twenty entries lie above the sixteen boxes, so the two limits show separately: the name and link
// tables take all twenty, while textures, icon requests and boxes stop at sixteen.
TEST_F(MoreGamesTest, TwentyEntriesFillTwentyTableEntriesSixteenBoxesAndSixteenIconsOneAtATime) {
  serveDocument("moregames.json", moreGamesDocument(20));
  showScreen();
  game::RingAlert_MoreGame* fetcher = screen->parkMoreGames();
  ASSERT_TRUE(fetcher);
  EXPECT_TRUE(fetcher->connectingLayer());
  // One means strictly in turn. Two icons requested together would raise the maximum, and 0 would
  // mean that nothing was ever asked for.
  EXPECT_EQ(runChain(), 1u);

  const game::GameState& state = game::gameState();
  EXPECT_TRUE(state.isLoadedAllImageFromServer);
  EXPECT_EQ(fetcher->loadedIcons(), 16);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(state.webStrName[i], "App " + std::to_string(i)) << i;
    EXPECT_EQ(state.webStrMoregameURL[i], "market://details?id=app" + std::to_string(i)) << i;
  }
  // The first index past the document; a name here would mean the tables were filled beyond the
  // entries that came.
  EXPECT_TRUE(state.webStrName[20].empty());
  for (int i = 0; i < 16; ++i) EXPECT_TRUE(state.webTexture[i]) << i;
  EXPECT_FALSE(state.webTexture[16]);
  // Entries 16 to 19 name icon_1 to icon_4 again, so fetching for them as well would show up here
  // as 20.
  EXPECT_EQ(iconRequests(*server), 16u);
  EXPECT_EQ(fetcher->scrollView()->getInnerContainer()->getChildren().size(), 16u);
  EXPECT_FALSE(fetcher->connectingLayer());
  EXPECT_TRUE(fetcher->card()->isVisible());
  EXPECT_EQ(readDataFile("moregame.json").size() > 16, true);
}

TEST_F(MoreGamesTest, ViewerBuildsFromTheTablesWithoutAnyRequest) {
  showScreen();
  screen->parkMoreGames();
  runChain();
  ASSERT_TRUE(game::gameState().isLoadedAllImageFromServer);
  // Clears what the fetcher asked for, so that an empty list below speaks for the viewer alone.
  server->clearRequests();

  game::RingAlert_MoreGame* viewer = screen->openMoreGames();
  ASSERT_TRUE(viewer);
  advance(1.0);
  EXPECT_TRUE(server->requests().empty());
  engine::Node* container = viewer->scrollView()->getInnerContainer();
  ASSERT_EQ(container->getChildren().size(), 16u);
  // Box 15 is bottom right: row 7 of 8, right column.
  engine::Node* last = container->getChildByTag(15);
  ASSERT_TRUE(last);
  EXPECT_FLOAT_EQ(last->getPositionX(), 621);
  // Row 0 lies at 1024 - 68 = 956, and seven rows of 128 further down gives 60. With two columns,
  // box 15 is in row 15 / 2 = 7 and, being odd, on the right.
  EXPECT_FLOAT_EQ(last->getPositionY(), 1024 - 68 - 7 * 128);

  auto* box = static_cast<engine::Button*>(container->getChildByTag(3));
  viewer->onwebMoreApp(box);
  // Tags count from 0 and the sample's apps from 1, so tag 3 opens sample4.
  EXPECT_EQ(openedLinks(), std::vector<std::string>{"market://details?id=org.numbers.sample4"});

  viewer->onwebClose();
  advance(0.7);
  EXPECT_EQ(screen->getChildByTag(1001)->className(), "RingAlert_MoreGame");  // the fetcher
  EXPECT_EQ(game::gameState().RingIndex, 20);
  EXPECT_EQ(game::gameState().isWebPosterLoaded, 2);
}

TEST_F(MoreGamesTest, TheListIsWholeAtItsFirstDrawBuiltHiddenOrOpenedOnAnotherScreen) {
  showScreen();
  game::RingAlert_MoreGame* fetcher = screen->parkMoreGames();
  ASSERT_TRUE(advanceUntil([&] { return fetcher->card() != nullptr; }));
  // Hidden, the card comes in the frame of the document, the boxes in the next; each frame has
  // drawn what it built.
  engine::Node* container = fetcher->scrollView()->getInnerContainer();
  // Pins the split of the build over two frames: the card exists, its boxes do not yet. The step
  // of exactly one frame below has to bring all sixteen.
  EXPECT_TRUE(container->getChildren().empty());
  EXPECT_EQ(missingPictures(*fetcher), std::vector<std::string>{});
  advance(driver::GameDriver::kFrameSeconds);
  EXPECT_EQ(container->getChildren().size(), 16u);
  EXPECT_EQ(missingPictures(*fetcher), std::vector<std::string>{});
  runChain();
  ASSERT_TRUE(game::gameState().isLoadedAllImageFromServer);

  // Elsewhere nothing holds the list's pictures: the viewer loads them all afresh.
  leaveScreen();
  // Has to follow leaveScreen: while the screen is up its sprites still hold the pictures, and
  // textures in use are not dropped.
  engine::Director::getInstance()->getTextureCache().removeUnusedTextures();
  showScreen();
  game::RingAlert_MoreGame* viewer = screen->openMoreGames();
  ASSERT_TRUE(viewer);
  // Pictures still loading now and all present one frame later means that the frame finished the
  // decoding before it drew. Without this check, the test could pass on pictures that were never
  // unloaded.
  EXPECT_TRUE(engine::Director::getInstance()->getTextureCache().isLoading())
      << "the build left the decoding to the workers";
  advance(driver::GameDriver::kFrameSeconds);
  EXPECT_EQ(missingPictures(*viewer), std::vector<std::string>{});
  EXPECT_EQ(viewer->scrollView()->getInnerContainer()->getChildren().size(), 16u);
}

TEST_F(MoreGamesTest, FewerThanSixteenEntriesLeavePlaceholdersAndStopTheChain) {
  serveDocument("moregames.json", moreGamesDocument(5));
  showScreen();
  game::RingAlert_MoreGame* fetcher = screen->parkMoreGames();
  runChain();
  // Five entries give icons 1 to 5 and then nothing more to request. The flag stays false because
  // it stands for a full set of sixteen, so the wait in runChain ends on the empty queue.
  EXPECT_EQ(fetcher->loadedIcons(), 5);
  EXPECT_FALSE(game::gameState().isLoadedAllImageFromServer);
  EXPECT_TRUE(game::gameState().webStrName[5].empty());
}

TEST_F(MoreGamesTest, LeavingMidChainEndsItAndTheNextVisitFetchesAgain) {
  server->setFault(iconPath(5), FeedFault::Stall);
  showScreen();
  screen->parkMoreGames();
  // The server has seen the request for icon 5, so icons 1 to 4 are done and the fifth is in
  // flight when the screen goes. The stall is released after that, which makes the reply come too
  // late.
  ASSERT_TRUE(advanceUntil([this] { return requestsOf(iconPath(5)) == 1; }));
  leaveScreen();
  server->releaseStalls();
  advance(1.0);
  EXPECT_FALSE(game::gameState().isLoadedAllImageFromServer);
  // Four answered icons and the stalled one. A sixth request would mean the chain went on without
  // its screen.
  EXPECT_EQ(iconRequests(*server), 5u);

  server->clearFaults();
  showScreen();
  screen->parkMoreGames();
  runChain();
  // The requests were not cleared between the visits, so this counts both: the second visit asks
  // for the document again and does not resume at icon 5.
  EXPECT_EQ(requestsOf(FeedServer::kMoreGamesPath), 2u);
  EXPECT_TRUE(game::gameState().isLoadedAllImageFromServer);
}

TEST_F(MoreGamesTest, WithoutAConnectionTheMessageBoxComesAndNoPopup) {
  driver->host().setOnline(false);
  showScreen();
  EXPECT_FALSE(screen->parkMoreGames());
  EXPECT_TRUE(server->requests().empty());
  const auto boxes = driver->events().ofType("messageBox");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text("title"), "No connection to store");
  // The same resting values as after closing the pop-up, so the title screen can carry on as if it
  // had been shown.
  EXPECT_EQ(game::gameState().RingIndex, 20);
  EXPECT_EQ(game::gameState().isWebPosterLoaded, 2);
}

TEST_F(MoreGamesTest, LinksThatAreNotWebOrStoreLinksStayInTheApp) {
  // The icon is a good one, so the box is built as usual and the link is the only thing that can
  // keep the tap from opening anything.
  serveDocument(
      "moregames.json",
      R"({"moregame": [{"icon": "{{host}}/images/icon_1.png", "ituneslink": "file:///etc/passwd", "appname": "Bad"}]})");
  showScreen();
  game::RingAlert_MoreGame* fetcher = screen->parkMoreGames();
  runChain();
  auto* box =
      static_cast<engine::Button*>(fetcher->scrollView()->getInnerContainer()->getChildByTag(0));
  fetcher->onwebMoreApp(box);
  EXPECT_TRUE(openedLinks().empty());
}

}  // namespace
}  // namespace feedtest
