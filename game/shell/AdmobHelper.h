#pragma once
// The game's calls to the host app (banner, interstitial, store links, connectivity, advert
// set-up). Each goes to the current engine::HostPort; the game never sees how the host is reached.
// Without a port, or when the host lacks the method, a call does nothing and isInternetConnected is
// false. Main thread only. A null text is passed as the empty text.
namespace game {

class AdmobHelper {
 public:
  static void hideAd();
  static void showAd();
  static void loadAdmob();
  static void isAvailAd();
  static void setValueForCheckScreen(const char* value);
  static void showMoreApps(const char* link);
  static void loadApp(const char* admobAppId, const char* admobAdUnit1, const char* admobAdUnit2,
                      const char* admobAdUnit3, const char* chartboostAppId,
                      const char* chartboostAppSignature);
  static bool isInternetConnected();
};

}  // namespace game
