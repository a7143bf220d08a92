/*
 * Carries out and records each request; a failure in SDL is logged, and openURL also returns it to
 * its caller.
 */
#include "engine/backend/sdl/SdlPlatform.h"

#include <SDL.h>

#include <string>

#include "engine/base/Log.h"

namespace engine {

bool SdlPlatform::openURL(std::string_view url) {
  bool opened = isAllowedLink(url);
  // A refused link stops at the first test and is still recorded, with opened false. The copy
  // gives SDL the terminating null that a string_view need not have.
  if (opened && SDL_OpenURL(std::string(url).c_str()) != 0) {
    Log::error("Link not opened: %s", SDL_GetError());
    opened = false;
  }
  recordEvent("url", {{"url", url}, {"opened", opened}});
  return opened;
}

void SdlPlatform::showMessageBox(std::string_view title, std::string_view text) {
  recordEvent("messageBox", {{"title", title}, {"text", text}});
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, std::string(title).c_str(),
                               std::string(text).c_str(), parent_) != 0) {
    Log::error("Message box not shown: %s", SDL_GetError());
  }
}

}  // namespace engine
