#pragma once
// The desktop window and its renderer. Windowed: a resizable, high-DPI aware window (or full
// screen on the desktop's resolution) presenting on vsync. Headless: a hidden window of SDL's
// "offscreen" video driver, drawn through EGL and Mesa, so pictures and screenshots need no
// display. The visible size the game lays out for is the drawable size in pixels.
//
// Renderers: GlRenderer (our own OpenGL), SdlRenderer on SDL's GL drivers, SDL's software
// renderer. Each choice falls back to the next when its own cannot start, with a log line.
#include <memory>
#include <string>

#include "engine/backend/sdl/WindowRenderer.h"

struct SDL_Window;

namespace engine {

enum class WindowRendererKind { Gl, Sdl, Software };

struct SdlWindowDesc {
  std::string title = "Numbers";
  // In pixels of the drawable when headless, points otherwise; a fullscreen window takes the
  // screen's size instead.
  int width = 1024, height = 768;
  bool headless = false;
  bool fullscreen = false;
  WindowRendererKind renderer = WindowRendererKind::Gl;
};

class SdlWindow {
 public:
  // Starts SDL's video subsystem for the window's lifetime. Null with a log line when the size is
  // not positive, SDL refuses, or a window (not headless) finds no display to open on.
  static std::unique_ptr<SdlWindow> create(const SdlWindowDesc& desc);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  WindowRenderer& renderer() { return *renderer_; }
  SDL_Window* sdlWindow() const { return window_; }
  uint32_t windowId() const;
  Size drawableSize() const { return renderer_->outputSize(); }

 private:
  SdlWindow(SDL_Window* window, std::unique_ptr<WindowRenderer> renderer, bool headless);

  SDL_Window* window_;
  std::unique_ptr<WindowRenderer> renderer_;
  bool headless_;
};

}  // namespace engine
