#pragma once
// Putting part of a window's back buffer on display without swapping, where the window's GL is
// GLX with GLX_MESA_copy_sub_buffer (Mesa on X11, virtual displays included). A back buffer that
// is never swapped keeps every pixel drawn into it, so the next frame needs to draw only what
// changed and put that part on display.
//
// The GLX functions are looked up through SDL, as the GL ones are: nothing links against libGL
// or Xlib, and where the context is not GLX (EGL, a browser) the lookup finds nothing.
#include <optional>

namespace engine {

class GlxSubBuffer {
 public:
  // For the current context's drawable; none when it is not GLX or lacks the extension.
  static std::optional<GlxSubBuffer> forCurrentContext();

  // Puts the box (GL window coordinates: pixels, y up from the bottom) on display.
  void copy(int x, int y, int width, int height) const;

 private:
  using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int width,
                                 int height);

  GlxSubBuffer(void* display, unsigned long drawable, CopySubBuffer copySubBuffer)
      : display_(display), drawable_(drawable), copySubBuffer_(copySubBuffer) {}

  void* display_;
  unsigned long drawable_;
  CopySubBuffer copySubBuffer_;
};

}  // namespace engine
