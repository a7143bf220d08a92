// The poster's cache (its link and picture per turn, the flag that pairs them) against a disk too
// full for the picture and a kill before the picture is stored.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "engine/director/Director.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Button.h"
#include "game/popups/RingAlert.h"
#include "game/shell/GameState.h"
#include "game/shell/SettingKeys.h"
#include "game/shell/StoredSettings.h"
#include "tests/integration/feed/feed_FeedFixture.h"

namespace feedtest {
namespace {

namespace settings = game::settings;
namespace keys = game::keys;

constexpr const char* kPosterOne = "/images/poster_landscape_1.png";

// Files of this process cannot grow past bytes while it lives (a write past it fails with EFBIG,
// as the program's main has it, instead of raising SIGXFSZ).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, previous_.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
};

class PosterCacheTest : public FeedTest {
 protected:
  void raisePosterOfTurnOne() {
    settings::setInt(keys::kPosterTurnIndex, 1);
    showScreen();
    popup = screen->raisePoster();
    ASSERT_TRUE(popup);
  }
  void showAndClosePosterOfTurnOne() {
    ASSERT_NO_FATAL_FAILURE(raisePosterOfTurnOne());
    ASSERT_TRUE(advanceUntil([] { return game::gameState().isWebPosterLoaded == 1; }));
    advance(1.0);  // entrance and save
    driver->tap(driver->designCentre(*popup->closeButton()));
    advance(1.2);
  }
  // Shows and closes turn 1, then serves it with a new store link and a new picture. Returns the
  // new banner document.
  std::string cacheTurnOneThenChangeIt() {
    showAndClosePosterOfTurnOne();
    std::string banner = readDataFile("bannerFile.json");
    const std::string oldLink = "org.numbers.sample1\"";
    banner.replace(banner.find(oldLink), oldLink.size(), "org.numbers.renamed\"");
    serveDocument("banner.json", banner);
    std::filesystem::copy_file(root / "images/poster_landscape_2.png", root / (kPosterOne + 1),
                               std::filesystem::copy_options::overwrite_existing);
    server->clearRequests();
    return banner;
  }

  game::RingAlert* popup = nullptr;
};

// The new poster cannot be stored: the file still holds the old link's picture. Marked cached,
// the next showing would put that picture up with the new link; it downloads again instead.
TEST_F(PosterCacheTest, APosterThatCouldNotBeStoredIsDownloadedAgainNotTakenFromTheOldFile) {
  const std::string banner = cacheTurnOneThenChangeIt();
  const std::string oldPicture = readDataFile("webPoster1.png");
  constexpr size_t kRoom = 1536;  // the banner document and the settings fit, a poster does not
  ASSERT_LT(banner.size(), kRoom);
  ASSERT_GT(oldPicture.size(), kRoom);
  {
    const FileSizeLimit fullDisk(kRoom);
    showAndClosePosterOfTurnOne();
  }
  EXPECT_TRUE(loggedProblem("webPoster1.png: write failed: File too large"));
  EXPECT_EQ(readDataFile("webPoster1.png"), oldPicture);
  EXPECT_EQ(settings::getString(keys::webPosterGameLink(1)),
            "market://details?id=org.numbers.renamed");
  EXPECT_FALSE(settings::getBool(keys::webPosterLoadedInCache(1)));
  EXPECT_EQ(settings::getInt(keys::kPosterTurnIndex), 2);

  server->clearRequests();
  showAndClosePosterOfTurnOne();
  EXPECT_EQ(requestsOf(kPosterOne), 1u);
  EXPECT_TRUE(settings::getBool(keys::webPosterLoadedInCache(1)));
}

// Killed while the new picture downloads: what the next start reads must not pair the new link
// with the old picture as cached.
TEST_F(PosterCacheTest, AKillWhileAChangedPosterDownloadsLeavesItUncached) {
  cacheTurnOneThenChangeIt();
  ASSERT_TRUE(settings::getBool(keys::webPosterLoadedInCache(1)));
  server->setFault(kPosterOne, feedserver::FeedFault::Stall);
  raisePosterOfTurnOne();
  ASSERT_TRUE(advanceUntil([this] { return requestsOf(kPosterOne) == 1; }));

  const engine::SettingsStore stored(driver->dataFolder());
  EXPECT_EQ(stored.getStringForKey(keys::webPosterGameLink(1)),
            "market://details?id=org.numbers.renamed");
  EXPECT_FALSE(stored.getBoolForKey(keys::webPosterLoadedInCache(1)));
  server->releaseStalls();
}

}  // namespace
}  // namespace feedtest
