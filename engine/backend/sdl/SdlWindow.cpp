#include "engine/backend/sdl/SdlWindow.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace engine {

// Big enough for any monitor; beyond it the GL drivers refuse the frame texture anyway.
static constexpr int kMaxSide = 16384;

// Video and the GL driver stay loaded for the process once started: SDL unloads them with the
// last window, and loading Mesa again costs tens of milliseconds per window while unloading it
// orphans the allocations that the drivers keep for the process.
static bool startVideoForTheProcess() {
  static const bool started = [] {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      Log::error("window: SDL video unavailable: %s", SDL_GetError());
      return false;
    }
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
      Log::warning("window: no GL library (%s): software renderer only", SDL_GetError());
    }
    return true;
  }();
  return started;
}

std::unique_ptr<SdlWindow> SdlWindow::create(const SdlWindowDesc& desc) {
  if (desc.width <= 0 || desc.height <= 0 || desc.width > kMaxSide || desc.height > kMaxSide) {
    Log::error("window: refused a %dx%d window (each side 1 to %d)", desc.width, desc.height,
               kMaxSide);
    return nullptr;
  }
  // The first window of the process picks the video driver for all.
  if (desc.headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  if (!startVideoForTheProcess()) return nullptr;
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
  flags |= desc.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  if (desc.fullscreen && !desc.headless) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, desc.width, desc.height, flags);
  if (!window) {
    Log::error("window: cannot open a %dx%d window: %s", desc.width, desc.height, SDL_GetError());
    return nullptr;
  }
  auto renderer =
      SdlRenderer::create(window, {.vsync = !desc.headless, .software = desc.softwareRenderer});
  if (!renderer) {
    SDL_DestroyWindow(window);
    return nullptr;
  }
  return std::unique_ptr<SdlWindow>(new SdlWindow(window, std::move(renderer), desc.headless));
}

SdlWindow::SdlWindow(SDL_Window* window, std::unique_ptr<SdlRenderer> renderer, bool headless)
    : window_(window), renderer_(std::move(renderer)), headless_(headless) {}

SdlWindow::~SdlWindow() {
  renderer_.reset();
  SDL_DestroyWindow(window_);
}

uint32_t SdlWindow::windowId() const { return SDL_GetWindowID(window_); }

}  // namespace engine
