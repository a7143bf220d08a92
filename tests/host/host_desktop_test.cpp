/*
 * Drives the desktop host through the game's own static helpers and reads the results from the
 * captured log and the shared game state. The fixture installs a DesktopHost as the current host
 * port, so a helper call reaches it without being handed a host. Log checks depend on the log
 * being emptied between calls, and a request to end the game shows only after a frame has run.
 */
#include <functional>

#include "app/host/DesktopHost.h"
#include "game/config/BuildConfig.h"
#include "game/shell/AdmobHelper.h"
#include "game/shell/HostEntryPoints.h"
#include "tests/host/HostTest.h"

namespace app::testing {
namespace {

using game::AdmobHelper;
using game::gameState;

// Starts online. The host is declared before its installation, so it is built first and destroyed
// last and the installed reference stays valid.
class DesktopHostTest : public HostTest {
 protected:
  // The one host event the call made.
  engine::Event onlyHostEvent() {
    // Copied out before the log is cleared, which leaves the next call an empty log. If nothing
    // was logged, the count check fails and a blank event is returned, so the caller can still
    // read fields.
    std::vector<engine::Event> events = logs.events().ofType("host");
    logs.events().clear();
    EXPECT_EQ(events.size(), 1u);
    return events.empty() ? engine::Event{} : events[0];
  }

  DesktopHost host{{.online = true}};
  engine::Installed<engine::HostPort> installedHost{host};
};

TEST_F(DesktopHostTest, EveryCallIsRecordedWithItsArguments) {
  // Each row lists only the argument fields to compare. A null screen value must be logged as
  // empty text.
  const struct {
    const char* call;
    std::function<void()> run;
    std::vector<std::pair<const char*, std::string>> texts;
  } cases[] = {
      {"hideAd", AdmobHelper::hideAd, {}},
      {"showAd", AdmobHelper::showAd, {}},
      {"loadAdmob", AdmobHelper::loadAdmob, {}},
      {"isAvailAd", AdmobHelper::isAvailAd, {}},
      {"setValueForCheckScreen",
       [] { AdmobHelper::setValueForCheckScreen("closeApp"); },
       {{"value", "closeApp"}}},
      {"setValueForCheckScreen",
       [] { AdmobHelper::setValueForCheckScreen(nullptr); },
       {{"value", ""}}},
      {"showMoreApps",
       [] { AdmobHelper::showMoreApps("https://example.com/x"); },
       {{"link", "https://example.com/x"}}},
      {"loadApp",
       game::HostEntryPoints::initGameViaNative,
       {{"admobAppId", game::config::kAdmobAppId},
        {"admobAdUnit1", game::config::kAdmobAdUnit1},
        {"admobAdUnit2", game::config::kAdmobAdUnit2},
        {"admobAdUnit3", game::config::kAdmobAdUnit3},
        {"chartboostAppId", game::config::kChartboostAppId},
        {"chartboostAppSignature", game::config::kChartboostAppSignature}}},
      {"isConnected", [] { AdmobHelper::isInternetConnected(); }, {}},
  };
  for (const auto& c : cases) {
    c.run();
    const engine::Event event = onlyHostEvent();
    EXPECT_EQ(event.text("call"), c.call);
    for (const auto& [key, value] : c.texts)
      EXPECT_EQ(event.text(key), value) << c.call << " " << key;
  }
}

TEST_F(DesktopHostTest, ConnectivityFollowsTheFlag) {
  // Starts with false because the fixture's host is online, then switches both ways to show that
  // no earlier answer is kept.
  for (bool online : {false, true, false}) {
    host.setOnline(online);
    EXPECT_EQ(AdmobHelper::isInternetConnected(), online);
    EXPECT_EQ(onlyHostEvent().flag("answer"), online);
  }
  // The loop covers the setter; this covers the option given at construction.
  DesktopHost offline({.online = false});
  EXPECT_FALSE(offline.isConnected());
}

TEST_F(DesktopHostTest, LinksOpenThroughThePlatformOnlyWhenAllowed) {
  const struct {
    const char* link;
    bool opened;
  } cases[] = {
      {"market://details?id=org.numbers.game", true},
      {"https://www.youtube.com/channel/x", true},
      {"http://example.com/", true},
      {"file:///etc/passwd", false},
      {"intent://scan/#Intent;end", false},
      {"", false},
  };
  // A refused link is still logged, with opened false, so each link gives exactly one url event.
  // The market, https and http links open; the file, intent and empty ones do not.
  for (const auto& c : cases) {
    AdmobHelper::showMoreApps(c.link);
    const std::vector<engine::Event> urls = logs.events().ofType("url");
    ASSERT_EQ(urls.size(), 1u) << c.link;
    EXPECT_EQ(urls[0].text("url"), c.link);
    EXPECT_EQ(urls[0].flag("opened"), c.opened) << c.link;
    logs.events().clear();
  }
}

TEST_F(DesktopHostTest, NoInterstitialIsEverReady) {
  game::HostEntryPoints::AvailAd();
  AdmobHelper::isAvailAd();
  EXPECT_EQ(onlyHostEvent().flag("interstitial"), false);
  EXPECT_FALSE(gameState().isAvail.load());
  AdmobHelper::loadAdmob();
  EXPECT_EQ(onlyHostEvent().flag("interstitial"), false);
  // An end request would surface only on a frame, so one is run before checking that loading an
  // advert alone leaves the game running.
  nextFrame();
  EXPECT_FALSE(engine::Director::getInstance()->isEndRequested());
}

TEST_F(DesktopHostTest, AskedBannerIsReportedAsNotShownSoHouseAdsRun) {
  AdmobHelper::showAd();
  EXPECT_TRUE(gameState().IsBannerShow.load());
}

// The order matters: the stored closeApp value is what makes the following loadAdmob() end the
// game. The call itself only schedules this, so the request is absent until the next frame.
TEST_F(DesktopHostTest, CloseAppBeforeAnAdvertEndsTheGameAtTheNextFrame) {
  AdmobHelper::setValueForCheckScreen("closeApp");
  AdmobHelper::loadAdmob();
  EXPECT_FALSE(engine::Director::getInstance()->isEndRequested());
  nextFrame();
  EXPECT_TRUE(engine::Director::getInstance()->isEndRequested());
}

}  // namespace
}  // namespace app::testing
