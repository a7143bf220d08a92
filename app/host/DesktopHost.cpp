/*
 * Answers the game's host calls from inside the calls themselves. Where the game waits for a
 * reply, the method calls back through HostEntryPoints before it returns, so the reply arrives
 * while the game is still in its own call. The online flag and the last check-screen value are the
 * only state that steers the answers.
 */
#include "app/host/DesktopHost.h"

#include "engine/base/Log.h"
#include "engine/services/PlatformServices.h"
#include "game/shell/HostEntryPoints.h"

namespace app {

namespace {

void recordCall(const char* call, std::vector<engine::EventField> fields = {}) {
  // The call's name goes in front, ahead of its arguments.
  fields.insert(fields.begin(), {"call", call});
  engine::recordEvent("host", std::move(fields));
}

}  // namespace

DesktopHost::DesktopHost(const Desc& desc) : online_(desc.online) {}

void DesktopHost::hideAd() { recordCall("hideAd"); }

void DesktopHost::showAd() {
  recordCall("showAd", {{"banner", false}});
  game::HostEntryPoints::HideBannerAd();
}

void DesktopHost::loadAdmob() {
  recordCall("loadAdmob", {{"interstitial", false}});
  // The value is not cleared after use, so it holds for later calls until setValueForCheckScreen
  // replaces it.
  if (afterAdvert_ == "closeApp") game::HostEntryPoints::endGame();
}

void DesktopHost::isAvailAd() {
  recordCall("isAvailAd", {{"interstitial", false}});
  game::HostEntryPoints::NotAvailAd();
}

void DesktopHost::setValueForCheckScreen(std::string_view value) {
  recordCall("setValueForCheckScreen", {{"value", value}});
  afterAdvert_ = value;
}

void DesktopHost::showMoreApps(std::string_view link) {
  recordCall("showMoreApps", {{"link", link}});
  // The call is already recorded at this point, so the log shows the request even when no link can
  // be opened.
  auto* platform = engine::PlatformServices::current();
  if (!platform) {
    engine::Log::warning("showMoreApps: no platform services, link not opened");
    return;
  }
  platform->openURL(link);
}

void DesktopHost::loadApp(std::string_view admobAppId, std::string_view admobAdUnit1,
                          std::string_view admobAdUnit2, std::string_view admobAdUnit3,
                          std::string_view chartboostAppId,
                          std::string_view chartboostAppSignature) {
  recordCall("loadApp", {{"admobAppId", admobAppId},
                         {"admobAdUnit1", admobAdUnit1},
                         {"admobAdUnit2", admobAdUnit2},
                         {"admobAdUnit3", admobAdUnit3},
                         {"chartboostAppId", chartboostAppId},
                         {"chartboostAppSignature", chartboostAppSignature}});
}

bool DesktopHost::isConnected() {
  // Read once, so the recorded answer and the returned one agree even if another thread switches
  // the flag in between.
  const bool online = online_.load();
  recordCall("isConnected", {{"answer", online}});
  return online;
}

}  // namespace app
