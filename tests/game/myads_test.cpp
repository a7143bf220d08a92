// The house-ad strip on the activity picker: its cycle runs only while the host shows no banner
// (the host reports from its own thread), a tap opens the link of the picture on show, and the
// count carries over to the next visit.
#include "game/popups/MyAds.h"

#include <gtest/gtest.h>

#include <thread>

#include "app/driver/GameDriver.h"
#include "game/config/BuildConfig.h"
#include "game/screens/LevelSelect.h"
#include "game/shell/GameState.h"
#include "game/shell/GrownUpSettings.h"
#include "game/shell/HostEntryPoints.h"
#include "game/shell/ScreenManager.h"
#include "splash_support.h"

namespace {

using driver::GameDriver;
using game::gameState;
using game::MyAds;
using testing_front::logLines;

class HouseAds : public testing::Test {
 protected:
  // Where each link leads, with the grown-ups' gate before links switched off.
  HouseAds() { game::grownups::setLinkGate(false); }
  // The desktop host answers the picker's showAd with HideBannerAd: no host banner.
  void openPicker() {
    game::ScreenManager::onLevelSelect();
    driver_.advance(0.6);
    ASSERT_NE(ads(), nullptr);
  }
  MyAds* ads() { return testing_front::running<MyAds>(driver_, "MyAds"); }
  int shownPicture() {
    int shown = 0;
    for (int n = 1; n <= MyAds::kPictureCount; ++n) {
      if (ads()->picture(n)->isVisible()) {
        EXPECT_EQ(shown, 0) << "two pictures up";
        shown = n;
      }
    }
    return shown;
  }
  // As the host does: on its own thread.
  void fromHostThread(void (*entryPoint)()) { std::thread(entryPoint).join(); }
  // Checks that the picture stays until the tick that completes its 6 s, then runs past it.
  void untilTheNextPicture() {
    const int shown = shownPicture();
    const int left = MyAds::kTicksPerPicture - gameState().BannerSec;
    driver_.advance(MyAds::kTickSeconds * (left - 1));
    EXPECT_EQ(shownPicture(), shown);
    driver_.advance(MyAds::kTickSeconds * 2);
  }
  void tapStrip() { driver_.tap(driver_.designCentre(*ads()->strip())); }
  std::vector<std::string> openedLinks() {
    std::vector<std::string> links;
    for (const engine::Event& e : driver_.events().ofType("url")) links.push_back(e.text("url"));
    return links;
  }

  GameDriver driver_{testing_front::withSize({1024, 768})};
};

TEST_F(HouseAds, CycleRunsOnlyWhileTheHostShowsNoBanner) {
  openPicker();
  ASSERT_TRUE(gameState().IsBannerShow.load());
  EXPECT_TRUE(ads()->strip()->isVisible());
  EXPECT_EQ(shownPicture(), 1);
  untilTheNextPicture();
  EXPECT_EQ(shownPicture(), 2);

  fromHostThread(game::HostEntryPoints::ShowBannerAd);
  driver_.advance(0.15);
  EXPECT_FALSE(ads()->strip()->isVisible());
  const int ticks = gameState().BannerSec;
  driver_.advance(10);
  EXPECT_EQ(gameState().BannerSec, ticks);
  EXPECT_EQ(gameState().BannerNo, 2);

  fromHostThread(game::HostEntryPoints::HideBannerAd);
  driver_.advance(0.15);
  EXPECT_TRUE(ads()->strip()->isVisible());
  untilTheNextPicture();
  EXPECT_EQ(shownPicture(), 3);
  EXPECT_EQ(gameState().BannerSec, 1);  // a full 6 s for the next one
  untilTheNextPicture();
  EXPECT_EQ(shownPicture(), 1);
}

TEST_F(HouseAds, TapOpensTheLinkOfThePictureOnShow) {
  openPicker();
  for (int picture = 1; picture <= MyAds::kPictureCount; ++picture) {
    SCOPED_TRACE(testing::Message() << "picture " << picture);
    ASSERT_EQ(shownPicture(), picture);
    tapStrip();
    ASSERT_FALSE(openedLinks().empty());
    EXPECT_EQ(openedLinks().back(), game::config::kHouseAdLinks[picture - 1]);
    EXPECT_EQ(logLines(driver_, "Banner no is " + std::to_string(picture)), 1u);
    driver_.advance(MyAds::kTickSeconds * MyAds::kTicksPerPicture);
  }
  EXPECT_EQ(logLines(driver_, "Open Link 1"), 1u);
  EXPECT_EQ(logLines(driver_, "Open Link 2"), 1u);
  EXPECT_EQ(logLines(driver_, "Open Link3"), 1u);
}

TEST_F(HouseAds, HiddenStripTakesNoTaps) {
  openPicker();
  fromHostThread(game::HostEntryPoints::ShowBannerAd);
  driver_.advance(0.2);
  const size_t clicks = testing_front::sounds(driver_, "playSound.mp3");
  tapStrip();
  EXPECT_TRUE(openedLinks().empty());
  EXPECT_EQ(testing_front::sounds(driver_, "playSound.mp3"), clicks);
}

TEST_F(HouseAds, NextVisitContinuesTheCount) {
  openPicker();
  driver_.advance(3.0);
  game::ScreenManager::onSplash();
  driver_.advance(1.0);
  const int ticks = gameState().BannerSec;
  EXPECT_GE(ticks, 30);  // 3 s and the fades' time; the title screen's time does not count
  EXPECT_LT(ticks, 45);

  openPicker();
  EXPECT_EQ(shownPicture(), 1);
  untilTheNextPicture();
  EXPECT_EQ(shownPicture(), 2);
}

}  // namespace
