#pragma once
// The engine's port to the host app around it: the advert banner and interstitial, store pages and
// links, connectivity and advert set-up. On Android the JNI port reaches the host activity; on the
// desktop a stand-in host records the calls; tests install a recording port.
//
// One port is current at a time. Without one, every call does nothing and isConnected is false,
// which is also what a host that lacks a method gives.
#include <string_view>

namespace engine {

class HostPort {
 public:
  virtual ~HostPort() = default;

  virtual void hideAd() = 0;
  virtual void showAd() = 0;
  // Show an interstitial advert if the host has one ready.
  virtual void loadAdmob() = 0;
  // Ask whether an interstitial is ready; the host answers later through its entry points.
  virtual void isAvailAd() = 0;
  // What the host does after the next advert closes ("closeApp").
  virtual void setValueForCheckScreen(std::string_view value) = 0;
  // Open a store page or web link.
  virtual void showMoreApps(std::string_view link) = 0;
  // The six advert identifiers, handed over once at start-up.
  virtual void loadApp(std::string_view admobAppId, std::string_view admobAdUnit1,
                       std::string_view admobAdUnit2, std::string_view admobAdUnit3,
                       std::string_view chartboostAppId,
                       std::string_view chartboostAppSignature) = 0;
  virtual bool isConnected() = 0;

  // The current port, or nullptr. Not owned: a host installs its own through Installed
  // (engine/services/Installed.h), which takes it out again. Safe to read from any thread.
  static HostPort* current();

 private:
  // Set only through Installed.
  template <class Service>
  friend class Installed;
  static void setCurrent(HostPort* port);
};

}  // namespace engine
