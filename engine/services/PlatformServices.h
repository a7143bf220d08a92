#pragma once
// What the engine asks of the operating system besides drawing and sound: opening a link in the
// browser or store, and a modal message box. The desktop backend opens links without a shell;
// the headless backend records the calls.
#include <string_view>

namespace engine {

class PlatformServices {
 public:
  virtual ~PlatformServices() = default;

  // Opens the link if isAllowedLink passes; false when refused or the platform failed.
  virtual bool openURL(std::string_view url) = 0;
  virtual void showMessageBox(std::string_view title, std::string_view text) = 0;

  // Only http:, https: and market: links may leave the app; anything else (file:, intent:,
  // javascript:, a bare path) is refused with a log line. Schemes compare case-insensitively.
  static bool isAllowedLink(std::string_view url);

  // The engine's current platform services, or nullptr. Not owned: a host installs its own
  // through Installed (engine/services/Installed.h), which takes them out again.
  static PlatformServices* current();

 private:
  // Set only through Installed.
  template <class Service>
  friend class Installed;
  static void setCurrent(PlatformServices* services);
};

}  // namespace engine
