// The poster pop-up on a disk too full for its picture: settings and the banner document still
// fit, the poster's PNG does not.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "engine/director/Director.h"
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

class PosterFullDiskTest : public FeedTest {
 protected:
  void showAndClosePosterOfTurnOne() {
    settings::setInt(keys::kPosterTurnIndex, 1);
    showScreen();
    game::RingAlert* popup = screen->raisePoster();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(advanceUntil([] { return game::gameState().isWebPosterLoaded == 1; }));
    advance(1.0);  // entrance and save
    driver->tap(driver->designCentre(*popup->closeButton()));
    advance(1.2);
  }
};

// The turn's link changes and its new poster cannot be stored: the file still holds the poster of
// the old link. Marked cached, the next showing would put that old picture up with the new link;
// it downloads the new poster again instead.
TEST_F(PosterFullDiskTest, APosterThatCouldNotBeStoredIsDownloadedAgainNotTakenFromTheOldFile) {
  showAndClosePosterOfTurnOne();
  const std::string oldPicture = readDataFile("webPoster1.png");
  std::string banner = readDataFile("bannerFile.json");
  const std::string oldLink = "org.numbers.sample1\"";
  banner.replace(banner.find(oldLink), oldLink.size(), "org.numbers.renamed\"");
  serveDocument("banner.json", banner);
  std::filesystem::copy_file(root / "images/poster_landscape_2.png",
                             root / "images/poster_landscape_1.png",
                             std::filesystem::copy_options::overwrite_existing);
  server->clearRequests();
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
  EXPECT_EQ(requestsOf("/images/poster_landscape_1.png"), 1u);
  EXPECT_TRUE(settings::getBool(keys::webPosterLoadedInCache(1)));
}

}  // namespace
}  // namespace feedtest
