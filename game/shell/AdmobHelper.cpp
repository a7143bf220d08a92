/*
 * Forwards each advert, link and connectivity request to the engine's current host port, which is
 * looked up afresh on every call and not kept here. Text arguments pass through one helper first,
 * so the port is handed string views, not raw pointers.
 */
#include "game/shell/AdmobHelper.h"

#include <string_view>

#include "engine/services/HostPort.h"

namespace game {

namespace {

// Building a string_view straight from a null pointer is undefined, so null becomes an empty view.
// The view only borrows the characters, so they must outlive the port call.
std::string_view text(const char* value) {
  return value ? std::string_view(value) : std::string_view();
}

}  // namespace

void AdmobHelper::hideAd() {
  if (auto* port = engine::HostPort::current()) port->hideAd();
}

void AdmobHelper::showAd() {
  if (auto* port = engine::HostPort::current()) port->showAd();
}

void AdmobHelper::loadAdmob() {
  if (auto* port = engine::HostPort::current()) port->loadAdmob();
}

void AdmobHelper::isAvailAd() {
  if (auto* port = engine::HostPort::current()) port->isAvailAd();
}

void AdmobHelper::setValueForCheckScreen(const char* value) {
  if (auto* port = engine::HostPort::current()) port->setValueForCheckScreen(text(value));
}

void AdmobHelper::showMoreApps(const char* link) {
  if (auto* port = engine::HostPort::current()) port->showMoreApps(text(link));
}

void AdmobHelper::loadApp(const char* admobAppId, const char* admobAdUnit1,
                          const char* admobAdUnit2, const char* admobAdUnit3,
                          const char* chartboostAppId, const char* chartboostAppSignature) {
  if (auto* port = engine::HostPort::current()) {
    port->loadApp(text(admobAppId), text(admobAdUnit1), text(admobAdUnit2), text(admobAdUnit3),
                  text(chartboostAppId), text(chartboostAppSignature));
  }
}

bool AdmobHelper::isInternetConnected() {
  auto* port = engine::HostPort::current();
  // The port is tested first, so a missing one gives false without being dereferenced.
  return port && port->isConnected();
}

}  // namespace game
