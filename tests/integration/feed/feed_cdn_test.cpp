// The whole feed as static files (tools/feedstatic) behind Debian's nginx on a loopback port,
// with the cache lifetimes of tools/feedstatic/feed-locations.conf, launch after launch of the
// real title screen on one data folder: what each launch asks for and how many bytes come back.
// The wall clock of freshness is the test's own, moved by whole days.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "feed_FeedFixture.h"
#include "feed_NginxEdge.h"
#include "game/popups/PromotionFeed.h"
#include "game/shell/GameState.h"
#include "tools/feedstatic/StaticFeed.h"

namespace feedtest {
namespace {

namespace fs = std::filesystem;

constexpr int64_t kFirstLaunch = 1'800'000'000;
constexpr int64_t kMinute = 60;
// 86,401 seconds, one more than a day, so any lifetime of up to a day has run out.
constexpr int64_t kPastEveryMaxAge = 24 * 60 * 60 + 1;
constexpr size_t kRequestsPerLaunch = 21;  // 3 documents, the poster, the featured icon, 16 icons

// What one launch cost, summed over the edge's log records. A 304 adds to bytesSent through its
// headers but not to bodyBytes.
struct LaunchFigures {
  size_t requests = 0;
  size_t fullReplies = 0;  // 200
  size_t notModified = 0;  // 304
  size_t bodyBytes = 0;
  size_t bytesSent = 0;
  size_t requestBytes = 0;
  std::map<std::string, size_t> bodies;  // path: body bytes, for replies with a body
};

LaunchFigures figuresOf(const std::vector<EdgeRequest>& requests) {
  LaunchFigures figures;
  for (const EdgeRequest& request : requests) {
    ++figures.requests;
    // Each comparison adds 0 or 1. A reply with another status counts in requests alone, so the
    // two counters together can fall short of it.
    figures.fullReplies += request.status == 200;
    figures.notModified += request.status == 304;
    figures.bodyBytes += request.bodyBytes;
    figures.bytesSent += request.bytesSent;
    figures.requestBytes += request.requestBytes;
    // A second body for the same path replaces the first here, while bodyBytes adds up both.
    if (request.bodyBytes > 0) figures.bodies[request.path] = request.bodyBytes;
  }
  return figures;
}

// Publishes the fixture's folder as a static site and serves it through nginx instead of the feed
// server. Both new folders lie under root, so the base destructor removes them, after edge has
// already stopped nginx.
class CdnFeedTest : public FeedTest {
 protected:
  CdnFeedTest() : site(root / "site"), data(root / "data") {
    // The port is chosen before nginx runs because the published documents contain the address.
    const int port = NginxEdge::freeLoopbackPort();
    const auto written =
        feedstatic::writeStaticFeed({.source = root.string(),
                                     .out = site.string(),
                                     .baseUrl = "http://127.0.0.1:" + std::to_string(port)});
    EXPECT_EQ(written.error, "");
    edge = NginxEdge::start(site, port, edgeError);
    game::feed::settings().host = edge ? edge->baseUrl() : "";
    // Reads the member at every call, so a test moves the feed's clock simply by adding to now.
    game::feed::settings().wallClock = [this] { return now; };
  }

  // One launch of the app on the kept data folder, until the poster, the featured game and every
  // icon of the list are in; what the edge served meanwhile.
  LaunchFigures launch(size_t expectedRequests) {
    edge->clearLog();
    // The old driver goes before its successor is made, so two never exist at once. The HTTP
    // client stays the fixture's own throughout.
    driver.reset();
    driver::GameDriverDesc desc = unlaunched();
    // Every launch gets the same folder, so documents, pictures and validators stored by one are
    // there for the next.
    desc.dataFolder = data.string();
    driver = std::make_unique<driver::GameDriver>(desc);
    game::gameState().deviceOrientation = 1;
    driver->launch();
    const game::GameState& state = game::gameState();
    EXPECT_TRUE(advanceUntil([&] {
      return state.isWebPosterLoaded == 1 && state.isNewGameTextureLoaded &&
             state.isLoadedAllImageFromServer;
    }));
    // The game can be finished before nginx has logged the last reply, so requests() waits for the
    // expected number of lines.
    return figuresOf(edge->requests(expectedRequests));
  }

  static void print(const char* name, const LaunchFigures& f) {
    std::printf(
        "%-30s %2zu requests (%2zu x 200, %2zu x 304), %6zu body bytes, %6zu bytes sent, %5zu "
        "request bytes\n",
        name, f.requests, f.fullReplies, f.notModified, f.bodyBytes, f.bytesSent, f.requestBytes);
  }

  fs::path site;
  fs::path data;
  std::string edgeError;
  std::unique_ptr<NginxEdge> edge;
  int64_t now = kFirstLaunch;
};

TEST_F(CdnFeedTest, AnUnchangedFeedMovesNoBodyAndAChangedPosterOnlyItsOwn) {
  // launch() uses edge without checking it, so the test has to stop here when nginx did not start.
  ASSERT_TRUE(edge) << edgeError;

  const LaunchFigures first = launch(kRequestsPerLaunch);
  print("first launch", first);
  EXPECT_EQ(first.requests, kRequestsPerLaunch);
  EXPECT_EQ(first.fullReplies, kRequestsPerLaunch);

  now += kMinute;
  const LaunchFigures soon = launch(0);
  print("relaunch within max-age", soon);
  EXPECT_EQ(soon.requests, 0u);

  // The stored copies are now 60 + 86,401 = 86,461 seconds old, so each is asked for again with
  // its validators, and nginx answers 304 without a body.
  now += kPastEveryMaxAge;
  const LaunchFigures stale = launch(kRequestsPerLaunch);
  print("relaunch, nothing changed", stale);
  EXPECT_EQ(stale.requests, kRequestsPerLaunch);
  EXPECT_EQ(stale.notModified, kRequestsPerLaunch);
  EXPECT_EQ(stale.bodyBytes, 0u);

  // Another poster's picture (another size, so nginx's ETag changes whatever the file time).
  const fs::path poster = root / "images" / "poster_landscape_1.png";
  // This changes the source folder only; nginx goes on serving the old picture until the site is
  // written again.
  fs::copy_file(root / "images" / "poster_landscape_2.png", poster,
                fs::copy_options::overwrite_existing);
  const auto republished = feedstatic::writeStaticFeed(
      {.source = root.string(), .out = site.string(), .baseUrl = edge->baseUrl()});
  // Files with unchanged content must not be rewritten: nginx builds its ETag from file time and
  // size, so a new time alone would turn their 304s into full replies.
  EXPECT_EQ(republished.written, std::vector<std::string>{"images/poster_landscape_1.png"});
  now += kPastEveryMaxAge;
  const LaunchFigures changed = launch(kRequestsPerLaunch);
  print("relaunch, one poster changed", changed);
  EXPECT_EQ(changed.requests, kRequestsPerLaunch);
  // 21 requests less the changed poster leave 20 answered with 304.
  EXPECT_EQ(changed.notModified, kRequestsPerLaunch - 1);
  // Comparing the whole map shows that no other path sent a body and that the poster arrived at
  // its full size.
  EXPECT_EQ(
      changed.bodies,
      (std::map<std::string, size_t>{{"/images/poster_landscape_1.png", fs::file_size(poster)}}));
}

TEST_F(CdnFeedTest, TheFolderNamesItsBaseUrlKeepsUnchangedFilesAndDropsGonePictures) {
  std::ifstream banner(site / "webservice/api/banner/15");
  const std::string text{std::istreambuf_iterator<char>(banner), {}};
  EXPECT_NE(text.find(edge ? edge->baseUrl() + "/images/poster_landscape_1.png" : "?"),
            std::string::npos);
  // No placeholder for the address may be left in a published document, as static files are served
  // just as they are.
  EXPECT_EQ(text.find("{{host}}"), std::string::npos);

  // Taken before the second run, to show that the file on disk was left alone and not merely
  // missing from the report.
  const fs::file_time_type before = fs::last_write_time(site / "images/icon_1.png");
  fs::remove(root / "images" / "icon_16.png");
  // The base URL has to be the one used by the constructor; another would change the documents,
  // and written would not be empty.
  const auto again = feedstatic::writeStaticFeed(
      {.source = root.string(), .out = site.string(), .baseUrl = game::feed::settings().host});
  EXPECT_EQ(again.error, "");
  EXPECT_TRUE(again.written.empty());
  EXPECT_EQ(again.removed, std::vector<std::string>{"images/icon_16.png"});
  EXPECT_EQ(fs::last_write_time(site / "images/icon_1.png"), before);

  const struct {
    const char* name;
    std::string baseUrl;
    const char* document;  // replaces moregames.json when set
    const char* error;
  } refused[] = {{"no scheme", "cdn.example", nullptr, "must be http:// or https://"},
                 {"trailing slash", "https://cdn.example/", nullptr, "without a trailing '/'"},
                 {"not an object", "https://cdn.example", "[1, 2]", "is not a JSON object"}};
  for (const auto& c : refused) {
    // The replaced document stays in the source folder for later rounds, so the case that sets one
    // comes last.
    if (c.document) serveDocument("moregames.json", c.document);
    // Refused runs are pointed at a folder of their own, apart from the site nginx serves.
    const auto report = feedstatic::writeStaticFeed(
        {.source = root.string(), .out = (root / "other").string(), .baseUrl = c.baseUrl});
    EXPECT_NE(report.error.find(c.error), std::string::npos) << c.name << ": " << report.error;
  }
}

}  // namespace
}  // namespace feedtest
