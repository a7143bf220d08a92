#pragma once
// What the host's native entry points do inside the game. The host may call them on any thread:
// the two advert flags are single atomic stores, and everything that touches the engine (the
// message box, ending the main loop) is posted to the main thread and runs at its next frame.
// initGameViaNative is the exception: it calls the host straight back (loadApp), as the host asked.
#include <string_view>

namespace game {

// NOLINTBEGIN(readability-identifier-naming): the host calls these by their own names.
class HostEntryPoints {
 public:
  // Hands the six advert identifiers of the build to the host (AdmobHelper::loadApp).
  static void initGameViaNative();
  static void AvailAd();       // isAvail = true: an interstitial is ready
  static void NotAvailAd();    // isAvail = false
  static void ShowBannerAd();  // IsBannerShow = false: the host's banner is up
  static void HideBannerAd();  // IsBannerShow = true: no host banner, house ads may run
  // The message box "No Ad to show" with an empty title.
  static void myInternetMessage();
  // Ends the engine's main loop, which ends the app.
  static void endGame();

  // Runs the entry point of that name (as the host would call it); false for an unknown name.
  static bool call(std::string_view name);
};
// NOLINTEND(readability-identifier-naming)

}  // namespace game
