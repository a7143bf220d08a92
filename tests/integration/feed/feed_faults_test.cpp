// Every fault of the feed server against every fetcher: no crash, no sanitizer report, the
// fetcher's failure reaction, a log line that says what went wrong, and no cache file replaced by
// a torn or useless one.
#include <gtest/gtest.h>

#include <fstream>
#include <string_view>

#include "engine/scene/Sprite.h"
#include "feed_FeedFixture.h"
#include "game/popups/PromotionFeed.h"
#include "game/popups/PromotionFeedDocument.h"
#include "game/popups/PromotionFeedSingleGame.h"
#include "game/popups/RingAlert.h"
#include "game/popups/RingAlert_MoreGame.h"
#include "game/shell/GameState.h"

namespace feedtest {
namespace {

using feedserver::FeedFault;
using feedserver::FeedServer;

// The value chosen here decides what starts the fetch and which cache file is seeded and read
// back; for Closed it also decides which child tag must be gone: 102 for the poster, 1001
// otherwise. A new value needs a branch in cacheOf and one in the switch that starts the fetchers.
enum class Fetcher { Poster, MoreGames, SingleGame };

// The last switch of the test turns these into expectations. The more-games fetcher has two ways
// to give up: a transfer that fails (status 500, truncated, oversize) leaves it Stopped on the
// screen, while a document that arrives but is no JSON object leads to Closed.
enum class Outcome {
  Closed,        // the pop-up closed quietly: face 0, RingIndex 20, removed
  NothingShown,  // the pop-up stays, invisible; nothing changes
  Stopped,       // the more-games fetcher stopped: face 0, RingIndex 20, poster state 2, stays
  // Also the outcome for a single-game document that cannot be used, since that fetcher reports
  // through a callback and has no pop-up to close.
  NoIcon,        // the icon never arrives
};

// The path is the request the server spoils, which need not be the fetcher's first. With an image
// path the document arrives intact and is cached, and the picture behind it fails: poster_500
// fetches a good banner document, then gets status 500 for the poster.
struct FaultCase {
  const char* name;
  Fetcher fetcher;
  const char* path;
  FeedFault fault;
  Outcome outcome;
  // Where two limits could be confused the text carries the number: poster_oversize wants "exceeds
  // 8388608", the image limit, so a warning about the smaller document limit would not satisfy it.
  const char* logged;  // part of the warning that names the problem
};

// A JSON object itself, so the isJsonObject check alone would also pass on an untouched file.
// Comparing with these exact bytes is what tells a kept cache from a replaced one.
constexpr const char* kOldCache = R"({"old": "cache"})";

// The seeding and the reading back both take the name from here, so they cannot drift apart and
// test two different files.
const char* cacheOf(Fetcher fetcher) {
  switch (fetcher) {
    case Fetcher::Poster:
      return "bannerFile.json";
    case Fetcher::MoreGames:
      return "moregame.json";
    case Fetcher::SingleGame:
      return "singlegame.json";
  }
  return "";
}

// Test names and failure messages show the case by its name, not its bytes.
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class FaultTest : public FeedTest, public ::testing::WithParamInterface<FaultCase> {
 protected:
  // The stream is a temporary that closes at the end of the statement, so the bytes are in the
  // file before the fetcher starts.
  void seedCache(const char* file) {
    std::ofstream(std::filesystem::path(driver->dataFolder()) / file) << kOldCache;
  }
};

// The order carries the test: fault and old cache are in place before the fetch starts, the wait
// ends when nothing is in flight, and then log, cache, pictures and state are checked. The case
// name is streamed into the expectations because one body serves the whole table.
TEST_P(FaultTest, FetcherSurvivesWithItsFailureReaction) {
  const FaultCase& c = GetParam();
  server->setFault(c.path, c.fault);
  // Only the slow faults shorten how long a transfer may stall: a busy machine's pause of a
  // second would end the transfers of the other cases.
  if (c.fault == FeedFault::Trickle || c.fault == FeedFault::Stall) {
    game::feed::settings().lowSpeedSeconds = 1;
  }
  seedCache(cacheOf(c.fetcher));
  showScreen();
  game::GameState& state = game::gameState();
  // Declared outside the switch so that the fetcher outlives it; one local to its case would be
  // destroyed before the reply could come.
  game::PromotionFeedSingleGame single;
  bool iconArrived = false;
  game::RingAlert* poster = nullptr;
  game::RingAlert_MoreGame* moreGames = nullptr;
  switch (c.fetcher) {
    case Fetcher::Poster:
      poster = screen->raisePoster();
      break;
    case Fetcher::MoreGames:
      moreGames = screen->parkMoreGames();
      break;
    case Fetcher::SingleGame:
      single.start([&](engine::RefPtr<engine::Texture>) { iconArrived = true; });
      break;
  }
  // Every request of the fetcher has ended once nothing is in flight.
  ASSERT_TRUE(advanceUntil([this] { return client->pendingCount() == 0; })) << c.name;
  // The last reply may have only just been handed over. The extra half second gives what it set
  // off, such as the removal of a pop-up, time to happen before the screen is inspected.
  advance(0.5);

  EXPECT_TRUE(loggedProblem(c.logged)) << c.name;
  const std::string cache = readDataFile(cacheOf(c.fetcher));
  // False in two situations: the fault sits on a picture, so the document before it was good
  // (poster_500 has an /images/ path), or the fault is WrongTypes, whose reply is still a JSON
  // object although its values are useless. In both the new document belongs in the cache;
  // otherwise the old bytes must survive.
  const bool documentBroken =
      std::string_view(c.path).starts_with("/webservice/") && c.fault != FeedFault::WrongTypes;
  if (documentBroken) {
    EXPECT_EQ(cache, kOldCache) << c.name;
  } else {  // a whole JSON object came, and replaced the cache whole
    EXPECT_NE(cache, kOldCache) << c.name;
    // Being different from the old bytes is not enough: a half-written file would differ too, but
    // would not parse as a whole object.
    EXPECT_TRUE(
        game::feed::isJsonObject({reinterpret_cast<const uint8_t*>(cache.data()), cache.size()}))
        << c.name;
  }
  EXPECT_FALSE(iconArrived) << c.name;
  // A picture that was refused or never arrived must not be left behind as the stored poster,
  // where a later visit could take it for a good one.
  EXPECT_FALSE(dataFileExists("webPoster1.png")) << c.name;
  switch (c.outcome) {
    case Outcome::Closed:
      // The pop-up is looked up through the screen instead of through the pointers above, because
      // after closing they may no longer be followed.
      EXPECT_EQ(screen->getChildByTag(c.fetcher == Fetcher::Poster ? 102 : 1001), nullptr)
          << c.name;
      EXPECT_EQ(state.RingIndex, 20) << c.name;
      EXPECT_EQ(state.AlertIndex, 0) << c.name;
      EXPECT_EQ(state.AlertIndex_MoreGame, 0) << c.name;
      EXPECT_EQ(state.isWebPosterLoaded, 3) << c.name;
      break;
    case Outcome::NothingShown:
      if (poster) {
        // Following the raw pointer is fine here, as this outcome means the pop-up was not
        // removed.
        EXPECT_FALSE(poster->poster()->isVisible()) << c.name;
      }
      if (moreGames) {
        EXPECT_FALSE(state.isLoadedAllImageFromServer) << c.name;
      }
      EXPECT_EQ(state.isWebPosterLoaded, 3) << c.name;
      break;
    case Outcome::Stopped:
      // The lines below dereference the pointer, so a table row that pairs Stopped with another
      // fetcher ends here instead of crashing the run.
      ASSERT_TRUE(moreGames);
      // Compares addresses, so the very pop-up that was parked must still be there, not a
      // successor under the same tag.
      EXPECT_EQ(screen->getChildByTag(1001), moreGames) << c.name;
      EXPECT_FALSE(moreGames->connectingLayer()) << c.name;
      EXPECT_EQ(state.AlertIndex_MoreGame, 0) << c.name;
      EXPECT_EQ(state.RingIndex, 20) << c.name;
      EXPECT_EQ(state.isWebPosterLoaded, 2) << c.name;
      break;
    case Outcome::NoIcon:
      if (moreGames) {
        // The icon cases spoil just icon_1, yet the count must be 0 and not 15: the icons come one
        // after another, and a failed one ends the chain.
        EXPECT_EQ(moreGames->loadedIcons(), 0) << c.name;
      }
      EXPECT_FALSE(state.isLoadedAllImageFromServer) << c.name;
      EXPECT_FALSE(state.isNewGameTextureLoaded) << c.name;
      break;
  }
}

constexpr const char* kBanner = FeedServer::kBannerPath;
constexpr const char* kMore = FeedServer::kMoreGamesPath;
constexpr const char* kSingle = FeedServer::kSingleGamePath;
constexpr const char* kPosterImage = "/images/poster_landscape_1.png";
// The first picture of the more-games chain. A fault further along would leave some icons loaded
// and break the expected count of 0.
constexpr const char* kIcon = "/images/icon_1.png";
constexpr const char* kFeatured = "/images/featured.png";

// The generator passes the names on unchanged, and GoogleTest accepts only letters, digits and
// underscores there, so a new row needs such a name, unique in the table. The same fault can have
// different outcomes: Oversize on the banner document closes the pop-up, on the poster picture it
// leaves the pop-up up but invisible.
INSTANTIATE_TEST_SUITE_P(
    Faults, FaultTest,
    ::testing::Values(FaultCase{"banner_trickle", Fetcher::Poster, kBanner, FeedFault::Trickle,
                                Outcome::Closed, "failed"},
                      FaultCase{"banner_stall", Fetcher::Poster, kBanner, FeedFault::Stall,
                                Outcome::Closed, "failed"},
                      FaultCase{"banner_500", Fetcher::Poster, kBanner, FeedFault::Status500,
                                Outcome::Closed, "status 500"},
                      FaultCase{"banner_truncated", Fetcher::Poster, kBanner, FeedFault::Truncated,
                                Outcome::Closed, "failed"},
                      FaultCase{"banner_oversize", Fetcher::Poster, kBanner, FeedFault::Oversize,
                                Outcome::Closed, "exceeds"},
                      FaultCase{"banner_malformed", Fetcher::Poster, kBanner,
                                FeedFault::MalformedJson, Outcome::Closed, "not a JSON object"},
                      FaultCase{"banner_deep", Fetcher::Poster, kBanner, FeedFault::DeepNesting,
                                Outcome::Closed, "not a JSON object"},
                      FaultCase{"banner_wrong_types", Fetcher::Poster, kBanner,
                                FeedFault::WrongTypes, Outcome::NothingShown,
                                "only http and https"},
                      FaultCase{"banner_redirect_file", Fetcher::Poster, kBanner,
                                FeedFault::RedirectToFile, Outcome::Closed, "file"},
                      FaultCase{"poster_corrupt", Fetcher::Poster, kPosterImage,
                                FeedFault::CorruptPng, Outcome::NothingShown,
                                "poster_landscape_1.png"},
                      FaultCase{"poster_huge", Fetcher::Poster, kPosterImage, FeedFault::HugePng,
                                Outcome::NothingShown, "dimensions exceed"},
                      FaultCase{"poster_500", Fetcher::Poster, kPosterImage, FeedFault::Status500,
                                Outcome::NothingShown, "status 500"},
                      FaultCase{"poster_oversize", Fetcher::Poster, kPosterImage,
                                FeedFault::Oversize, Outcome::NothingShown, "exceeds 8388608"},
                      FaultCase{"poster_redirect_file", Fetcher::Poster, kPosterImage,
                                FeedFault::RedirectToFile, Outcome::NothingShown, "file"},
                      FaultCase{"more_trickle", Fetcher::MoreGames, kMore, FeedFault::Trickle,
                                Outcome::Stopped, "failed"},
                      FaultCase{"more_500", Fetcher::MoreGames, kMore, FeedFault::Status500,
                                Outcome::Stopped, "status 500"},
                      FaultCase{"more_truncated", Fetcher::MoreGames, kMore, FeedFault::Truncated,
                                Outcome::Stopped, "failed"},
                      FaultCase{"more_oversize", Fetcher::MoreGames, kMore, FeedFault::Oversize,
                                Outcome::Stopped, "exceeds"},
                      FaultCase{"more_redirect_file", Fetcher::MoreGames, kMore,
                                FeedFault::RedirectToFile, Outcome::Stopped, "file"},
                      FaultCase{"more_malformed", Fetcher::MoreGames, kMore,
                                FeedFault::MalformedJson, Outcome::Closed, "not a JSON object"},
                      FaultCase{"more_deep", Fetcher::MoreGames, kMore, FeedFault::DeepNesting,
                                Outcome::Closed, "not a JSON object"},
                      FaultCase{"more_wrong_types", Fetcher::MoreGames, kMore,
                                FeedFault::WrongTypes, Outcome::NoIcon, "only http and https"},
                      FaultCase{"icon_corrupt", Fetcher::MoreGames, kIcon, FeedFault::CorruptPng,
                                Outcome::NoIcon, "icon_1.png"},
                      FaultCase{"icon_huge", Fetcher::MoreGames, kIcon, FeedFault::HugePng,
                                Outcome::NoIcon, "dimensions exceed"},
                      FaultCase{"icon_stall", Fetcher::MoreGames, kIcon, FeedFault::Stall,
                                Outcome::NoIcon, "failed"},
                      FaultCase{"single_500", Fetcher::SingleGame, kSingle, FeedFault::Status500,
                                Outcome::NoIcon, "status 500"},
                      FaultCase{"single_deep", Fetcher::SingleGame, kSingle, FeedFault::DeepNesting,
                                Outcome::NoIcon, "not a JSON object"},
                      FaultCase{"single_wrong_types", Fetcher::SingleGame, kSingle,
                                FeedFault::WrongTypes, Outcome::NoIcon, "only http and https"},
                      FaultCase{"featured_huge", Fetcher::SingleGame, kFeatured, FeedFault::HugePng,
                                Outcome::NoIcon, "dimensions exceed"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace feedtest
