#include "engine/backend/sdl/SdlWindow.h"

#include <SDL.h>

#include <string>

#include "engine/backend/sdl/GlRenderer.h"
#include "engine/backend/sdl/SdlRenderer.h"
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

// With no display to reach (no X server or Wayland compositor, as over plain SSH), SDL falls back
// to its off-screen or dummy driver, where a window would run invisibly for ever. A driver chosen
// on purpose (SDL_VIDEODRIVER) stands.
static bool fellBackToNoDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string name = driver ? driver : "";
  if (name != "offscreen" && name != "dummy") return false;
  const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
  if (chosen && *chosen) return false;
  Log::error(
      "window: no display to open a window on (SDL found only its %s driver): DISPLAY or "
      "WAYLAND_DISPLAY names one",
      name.c_str());
  return true;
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
  if (!desc.headless && fellBackToNoDisplay()) return nullptr;
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
  flags |= desc.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  SDL_Rect place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, desc.width, desc.height};
  if (desc.fullscreen && !desc.headless) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // The fullscreen flag is a request to the window manager; where none honours it (a bare X
    // server), a window opened at the screen's bounds fills the screen all the same.
    if (SDL_GetDisplayBounds(0, &place) != 0) {
      Log::warning("window: no display bounds (%s): fullscreen left to the window manager",
                   SDL_GetError());
      place = {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, desc.width, desc.height};
    }
  }
  SDL_Window* window =
      SDL_CreateWindow(desc.title.c_str(), place.x, place.y, place.w, place.h, flags);
  if (!window) {
    Log::error("window: cannot open a %dx%d window: %s", place.w, place.h, SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<WindowRenderer> renderer;
  if (desc.renderer == WindowRendererKind::Gl) {
    std::string why;
    renderer =
        GlRenderer::create(window, {.vsync = !desc.headless, .finishFrames = desc.headless}, why);
    if (!renderer)
      Log::warning("renderer: OpenGL unusable (%s): SDL's renderer instead", why.c_str());
  }
  if (!renderer) {
    renderer =
        SdlRenderer::create(window, {.vsync = !desc.headless,
                                     .software = desc.renderer == WindowRendererKind::Software,
                                     .finishFrames = desc.headless});
  }
  if (!renderer) {
    SDL_DestroyWindow(window);
    return nullptr;
  }
  return std::unique_ptr<SdlWindow>(new SdlWindow(window, std::move(renderer), desc.headless));
}

SdlWindow::SdlWindow(SDL_Window* window, std::unique_ptr<WindowRenderer> renderer, bool headless)
    : window_(window), renderer_(std::move(renderer)), headless_(headless) {}

SdlWindow::~SdlWindow() {
  renderer_.reset();
  SDL_DestroyWindow(window_);
}

uint32_t SdlWindow::windowId() const { return SDL_GetWindowID(window_); }

}  // namespace engine
