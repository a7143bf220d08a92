#include "engine/services/PlatformServices.h"

#include <atomic>

#include "engine/base/Log.h"
#include "engine/services/UrlScheme.h"

namespace engine {
namespace {

std::atomic<PlatformServices*> currentServices{nullptr};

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
  // A line break or NUL could split the link into something else on its way to the browser.
  if (hasUrlScheme(url, {"http://", "https://", "market://"}) && !hasControlCharacter(url)) {
    return true;
  }
  Log::warning("Link refused: %.*s", int(url.size()), url.data());
  return false;
}

}  // namespace engine
