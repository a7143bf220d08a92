/*
 * Turns calls from the host into game actions by one of three paths: an atomic flag store on the
 * calling thread, a function posted to the main thread, or a direct call back to the host. The
 * lookup by name runs the same functions, so the same thread rules apply to it.
 */
#include "game/shell/HostEntryPoints.h"

#include <array>
#include <functional>
#include <utility>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/services/PlatformServices.h"
#include "game/config/BuildConfig.h"
#include "game/shell/AdmobHelper.h"
#include "game/shell/GameState.h"

namespace game {

namespace {

// Never creates the director: a host thread must not race the main thread's start-up.
void postToMainThread(const char* entryPoint, std::function<void()> function) {
  engine::Director::postIfRunning(entryPoint, std::move(function));
}

}  // namespace

void HostEntryPoints::initGameViaNative() {
  AdmobHelper::loadApp(config::kAdmobAppId, config::kAdmobAdUnit1, config::kAdmobAdUnit2,
                       config::kAdmobAdUnit3, config::kChartboostAppId,
                       config::kChartboostAppSignature);
}

void HostEntryPoints::AvailAd() { gameState().isAvail.store(true); }

void HostEntryPoints::NotAvailAd() { gameState().isAvail.store(false); }

void HostEntryPoints::ShowBannerAd() { gameState().IsBannerShow.store(false); }

void HostEntryPoints::HideBannerAd() { gameState().IsBannerShow.store(true); }

void HostEntryPoints::myInternetMessage() {
  // The lambda captures nothing and looks the platform up when it runs, not when it is posted.
  postToMainThread("myInternetMessage", [] {
    auto* platform = engine::PlatformServices::current();
    if (!platform) {
      engine::Log::warning("myInternetMessage: no platform services, message box not shown");
      return;
    }
    platform->showMessageBox("", "No Ad to show");
  });
}

void HostEntryPoints::endGame() {
  postToMainThread("endGame", [] { engine::Director::getInstance()->end(); });
}

bool HostEntryPoints::call(std::string_view name) {
  struct Entry {
    std::string_view name;
    void (*function)();
  };
  static constexpr std::array<Entry, 7> kEntries = {{
      {"initGameViaNative", initGameViaNative},
      {"AvailAd", AvailAd},
      {"NotAvailAd", NotAvailAd},
      {"ShowBannerAd", ShowBannerAd},
      {"HideBannerAd", HideBannerAd},
      {"myInternetMessage", myInternetMessage},
      {"endGame", endGame},
  }};
  // The match is exact and case-sensitive: "availAd" finds nothing. True means that the function
  // was called; work it posted may still be waiting.
  for (const Entry& entry : kEntries) {
    if (entry.name == name) {
      entry.function();
      return true;
    }
  }
  // A string_view need not end in a null character, so the length is passed along with the
  // pointer.
  engine::Log::warning("host entry point %.*s does not exist", int(name.size()), name.data());
  return false;
}

}  // namespace game
