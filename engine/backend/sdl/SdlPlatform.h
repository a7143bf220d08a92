#pragma once
// Desktop platform services: links open in the desktop's browser through SDL_OpenURL (which
// starts the opener directly, never through a shell) and only when isAllowedLink passes; message
// boxes are SDL's simple message box over the game window. Both are recorded in the event log
// like the headless recorder does.
#include "engine/services/PlatformServices.h"

struct SDL_Window;

namespace engine {

class SdlPlatform final : public PlatformServices {
 public:
  // parent: the window message boxes belong to (may be null). Not owned.
  explicit SdlPlatform(SDL_Window* parent) : parent_(parent) {}

  bool openURL(std::string_view url) override;
  void showMessageBox(std::string_view title, std::string_view text) override;

 private:
  SDL_Window* parent_;
};

}  // namespace engine
