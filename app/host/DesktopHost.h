#pragma once
// The host app's stand-in on the desktop: what the Android host activity does for the game, done
// without advert networks. Every call is recorded in the event log as {"type":"host","call":NAME,
// ...arguments}. Links open through the engine's platform services (which let only http, https
// and store links out); connectivity is a flag (--offline, the automation runner's `net`).
//
// It never shows an advert: no interstitial is ever ready (isAvailAd answers NotAvailAd), and a
// banner asked for is reported as not shown (showAd answers HideBannerAd), so the game's own
// house ads run. Told "closeApp" before loadAdmob, it ends the game as the real host does once
// its advert has closed, since there is no advert to wait for.
#include <atomic>
#include <string>

#include "engine/services/HostPort.h"

namespace app {

class DesktopHost : public engine::HostPort {
 public:
  struct Desc {
    bool online = true;
  };

  explicit DesktopHost(const Desc& desc);

  // Any thread: the runner may switch it while the game asks.
  void setOnline(bool online) { online_.store(online); }

  void hideAd() override;
  void showAd() override;
  void loadAdmob() override;
  void isAvailAd() override;
  void setValueForCheckScreen(std::string_view value) override;
  void showMoreApps(std::string_view link) override;
  void loadApp(std::string_view admobAppId, std::string_view admobAdUnit1,
               std::string_view admobAdUnit2, std::string_view admobAdUnit3,
               std::string_view chartboostAppId, std::string_view chartboostAppSignature) override;
  bool isConnected() override;

 private:
  std::atomic<bool> online_;
  std::string afterAdvert_;  // the last setValueForCheckScreen value
};

}  // namespace app
