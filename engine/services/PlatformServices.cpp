#include "engine/services/PlatformServices.h"

#include <array>
#include <atomic>
#include <cctype>

#include "engine/base/Log.h"

namespace engine {
namespace {

std::atomic<PlatformServices*> currentServices{nullptr};

bool hasSchemePrefix(std::string_view url, std::string_view scheme) {
  if (url.size() < scheme.size()) return false;
  for (size_t i = 0; i < scheme.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
  }
  return true;
}

bool hasControlCharacter(std::string_view url) {
  for (char c : url) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
  }
  return false;
}

}  // namespace

PlatformServices* PlatformServices::current() { return currentServices.load(); }
void PlatformServices::setCurrent(PlatformServices* services) { currentServices.store(services); }

bool PlatformServices::isAllowedLink(std::string_view url) {
  static constexpr std::array<std::string_view, 3> kSchemes = {"http://", "https://", "market://"};
  bool allowed = false;
  for (std::string_view scheme : kSchemes) {
    if (hasSchemePrefix(url, scheme) && url.size() > scheme.size()) allowed = true;
  }
  // A line break or NUL could split the link into something else on its way to the browser.
  if (allowed && !hasControlCharacter(url)) return true;
  Log::warning("Link refused: %.*s", int(url.size()), url.data());
  return false;
}

}  // namespace engine
