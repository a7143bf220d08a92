// The feed's HTTP caching against the local feed server: validators sent back and 304s, replies
// without validators, damaged validators, max-age, the retries of a failing document on the
// virtual clock, and the https-only rule of release builds.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

#include "feed_FeedFixture.h"
#include "game/popups/PromotionFeed.h"
#include "game/popups/PromotionFeedRetry.h"
#include "game/popups/RingAlert.h"
#include "game/shell/GameState.h"

namespace feedtest {
namespace {

namespace fs = std::filesystem;
using feedserver::FeedFault;
using feedserver::FeedServer;
using game::feed::RetrySchedule;

constexpr int64_t kEpoch = 1'800'000'000;
constexpr const char* kPoster = "/images/poster_landscape_1.png";

class FeedCacheTest : public FeedTest {
 protected:
  FeedCacheTest() {
    // The feed's wall clock is the driver's virtual clock from a fixed day on, plus the time
    // wait() skips between visits; or, where the frames that pass while a reply is awaited must
    // not count, one that only wait() moves.
    game::feed::settings().wallClock = [this] {
      return stoppedClock ? *stoppedClock : kEpoch + int64_t(skipped + driver->now());
    };
  }

  void restartServer(feedserver::FeedServerDesc desc) {
    server.reset();
    desc.root = root.string();
    server = FeedServer::start(desc);
    game::feed::settings().host = server->baseUrl();
  }

  // The poster pop-up raised on a fresh screen, as a title visit does; true once the poster is
  // shown, false once its requests are over without one.
  bool visit() {
    game::gameState().isWebPosterLoaded = 3;
    showScreen();
    if (!screen->raisePoster()) return false;
    EXPECT_TRUE(advanceUntil([this] {
      return game::gameState().isWebPosterLoaded == 1 || client->pendingCount() == 0;
    }));
    return game::gameState().isWebPosterLoaded == 1;
  }
  // Moves the wall clock on without frames, as time passes between two launches.
  void wait(int64_t seconds) {
    if (stoppedClock) {
      *stoppedClock += seconds;
    } else {
      skipped += double(seconds);
    }
  }
  // Moves the wall clock to that time (the feed counts whole seconds of it).
  void clockTo(double wallSeconds) { skipped = wallSeconds - double(kEpoch) - driver->now(); }
  int64_t now() const { return game::feed::wallClockNow(); }

  std::vector<feedserver::ServedRequest> servedSinceLast() {
    std::vector<feedserver::ServedRequest> served = server->served();
    server->clearRequests();
    return served;
  }
  void writeDataFile(const std::string& name, const std::string& text) {
    std::ofstream(fs::path(driver->dataFolder()) / name, std::ios::binary | std::ios::trunc)
        << text;
  }
  size_t keptPictures() const {
    const fs::path folder = fs::path(driver->dataFolder()) / "feedPictures";
    if (!fs::exists(folder)) return 0;
    size_t count = 0;
    for (const auto& entry : fs::directory_iterator(folder))
      count += entry.path().extension() == ".img";
    return count;
  }

  std::optional<int64_t> stoppedClock;
  double skipped = 0;  // seconds between visits that no frame ran through
};

TEST_F(FeedCacheTest, ASecondVisitSendsTheValidatorsBackAndGets304s) {
  ASSERT_TRUE(visit());
  auto served = servedSinceLast();
  ASSERT_EQ(served.size(), 2u);
  EXPECT_FALSE(served[0].conditional);
  EXPECT_TRUE(dataFileExists("bannerFile.json.validators"));
  EXPECT_EQ(keptPictures(), 1u);

  ASSERT_TRUE(visit());  // the same poster, from the picture cache after the server's 304
  served = servedSinceLast();
  ASSERT_EQ(served.size(), 2u);
  for (const auto& request : served) {
    EXPECT_TRUE(request.conditional) << request.path;
    EXPECT_EQ(request.status, 304) << request.path;
    EXPECT_EQ(request.bodyBytes, 0u) << request.path;
  }
}

TEST_F(FeedCacheTest, RepliesWithoutValidatorsWorkAsBefore) {
  restartServer({.validators = false});
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(visit()) << round;
    const auto served = servedSinceLast();
    ASSERT_EQ(served.size(), 2u) << round;
    for (const auto& request : served) {
      EXPECT_FALSE(request.conditional) << round << request.path;
      EXPECT_EQ(request.status, 200) << round << request.path;
    }
  }
  EXPECT_FALSE(dataFileExists("bannerFile.json.validators"));
  EXPECT_EQ(keptPictures(), 0u);
}

TEST_F(FeedCacheTest, DamagedOrMismatchedValidatorsAreALogLineAndAPlainRequest) {
  const struct {
    const char* name;
    const char* validators;  // null: left as stored
    const char* intoTag;     // written into the stored ETag; null: nothing
    bool editDocument;
    bool removeDocument;
    const char* logged;
  } cases[] = {
      {"not json", "{\"url\": ", nullptr, false, false, "bannerFile.json.validators unreadable"},
      {"wrong types", R"({"url": 7, "etag": []})", nullptr, false, false, "unreadable"},
      {"header in a tag", nullptr, "\\r\\nX-Injected: 1", false, false, "control character"},
      // The client refuses to send a header holding DEL: kept, it would stop the banner for good.
      {"delete in a tag", nullptr, "\x7f", false, false, "control character"},
      {"document edited", nullptr, nullptr, true, false, "is not the file of its validators"},
      {"document missing", nullptr, nullptr, false, true, "is missing beside its validators"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(visit());
    servedSinceLast();
    if (c.validators) writeDataFile("bannerFile.json.validators", c.validators);
    if (c.intoTag) {
      std::string text = readDataFile("bannerFile.json.validators");
      const size_t tag = text.find("\"etag\":\"") + 8;
      writeDataFile("bannerFile.json.validators", text.insert(tag, c.intoTag));
    }
    if (c.editDocument) writeDataFile("bannerFile.json", readDataFile("bannerFile.json") + " ");
    if (c.removeDocument) fs::remove(fs::path(driver->dataFolder()) / "bannerFile.json");

    ASSERT_TRUE(visit());  // the poster still shows: nothing cached was lost
    EXPECT_TRUE(loggedProblem(c.logged));
    const auto served = servedSinceLast();
    ASSERT_FALSE(served.empty());
    EXPECT_EQ(served[0].path, FeedServer::kBannerPath);
    EXPECT_FALSE(served[0].conditional);
    EXPECT_EQ(served[0].status, 200);
    EXPECT_NE(readDataFile("bannerFile.json.validators").find("\"etag\""), std::string::npos);
  }
}

TEST_F(FeedCacheTest, WithinMaxAgeNothingIsSentAfterItTheValidatorsAre) {
  restartServer({.cacheControl = "public, max-age=600"});
  stoppedClock = kEpoch;
  ASSERT_TRUE(visit());
  EXPECT_EQ(servedSinceLast().size(), 2u);

  wait(599);
  ASSERT_TRUE(visit());
  EXPECT_TRUE(servedSinceLast().empty());

  wait(2);
  ASSERT_TRUE(visit());
  const auto served = servedSinceLast();
  ASSERT_EQ(served.size(), 2u);
  EXPECT_EQ(served[0].status, 304);
  EXPECT_EQ(served[1].status, 304);

  // The 304 started the max-age again.
  wait(300);
  ASSERT_TRUE(visit());
  EXPECT_TRUE(servedSinceLast().empty());
}

TEST(RetryScheduleTest, DoublesFromAMinuteToSixHoursWithJitterInTheUpperHalf) {
  const int64_t nominal[] = {60, 120, 240, 480, 960, 1920, 3840, 7680, 15360, 21600, 21600};
  for (int failures = 1; failures <= 11; ++failures) {
    SCOPED_TRACE(failures);
    EXPECT_EQ(RetrySchedule::nominalDelay(failures), nominal[failures - 1]);
    EXPECT_EQ(RetrySchedule::jitteredDelay(failures, 0.0), nominal[failures - 1] / 2);
    EXPECT_EQ(RetrySchedule::jitteredDelay(failures, 0.999999), nominal[failures - 1] - 1);
  }
  EXPECT_EQ(RetrySchedule::nominalDelay(1000), 21600);
}

TEST_F(FeedCacheTest, AFailingDocumentIsAskedForAgainOnlyAfterAGrowingJitteredWait) {
  server->setFault(FeedServer::kBannerPath, FeedFault::Status500);
  std::printf("failure  wait (s)  nominal (s)\n");
  for (int failures = 1; failures <= 5; ++failures) {
    SCOPED_TRACE(failures);
    EXPECT_FALSE(visit());
    EXPECT_EQ(requestsOf(FeedServer::kBannerPath), 1u);
    server->clearRequests();
    const game::feed::RetryWait retry = game::feed::retryWait("bannerFile.json", now());
    const int64_t nominal = RetrySchedule::nominalDelay(failures);
    std::printf("%7d  %8lld  %11lld\n", failures, static_cast<long long>(retry.seconds),
                static_cast<long long>(nominal));
    EXPECT_EQ(retry.failures, failures);
    EXPECT_GE(retry.seconds, nominal / 2);
    EXPECT_LT(retry.seconds, nominal);

    // Visits before the wait is over send nothing and fail at once, however many there are.
    const int64_t retryAt = now() + retry.seconds;
    for (int early = 0; early < 3; ++early) EXPECT_FALSE(visit());
    clockTo(double(retryAt) - 0.5);
    EXPECT_FALSE(visit());
    EXPECT_EQ(requestsOf(FeedServer::kBannerPath), 0u);
    clockTo(double(retryAt) + 0.5);
  }
  server->clearFaults();
  EXPECT_TRUE(visit());
  EXPECT_EQ(game::feed::retryWait("bannerFile.json", now()).failures, 0);
}

TEST_F(FeedCacheTest, AClockSetBackEndsTheWait) {
  server->setFault(FeedServer::kBannerPath, FeedFault::Status500);
  EXPECT_FALSE(visit());
  EXPECT_GT(game::feed::retryWait("bannerFile.json", now()).seconds, 0);
  EXPECT_EQ(game::feed::retryWait("bannerFile.json", now() - 1).seconds, 0);
}

TEST_F(FeedCacheTest, HttpsOnlyRefusesPlainHttpToOtherMachinesWithOneLine) {
  game::feed::settings().httpsOnly = true;
  ASSERT_TRUE(visit());  // the loopback server is still fine
  servedSinceLast();

  game::feed::settings().host = "http://feed.refused.example";
  EXPECT_FALSE(visit());
  EXPECT_FALSE(visit());
  size_t lines = 0;
  for (const engine::Event& event : driver->events().ofType("log")) {
    lines += event.text("level") != "info" &&
             event.text("text").find("feed.refused.example") != std::string::npos;
  }
  EXPECT_EQ(lines, 1u);
  EXPECT_TRUE(loggedProblem("refused (only https is fetched from other machines)"));
  EXPECT_TRUE(servedSinceLast().empty());
  EXPECT_EQ(game::feed::retryWait("bannerFile.json", now()).failures,
            0);  // not the service's fault

  // A document that names a plain-http picture elsewhere: the picture is refused too.
  game::feed::settings().host = server->baseUrl();
  serveDocument("banner.json",
                R"({"banner1": [{"bannerlandscape": "http://pictures.refused.example/p.png",)"
                R"( "bannerportrait": "", "ituneslink": "market://details?id=x"}]})");
  EXPECT_FALSE(visit());
  EXPECT_TRUE(loggedProblem("http://pictures.refused.example/p.png refused"));
}

}  // namespace
}  // namespace feedtest
