#pragma once
// A client of the test's X server that finds the game's window and works it as a person does:
// pointer moves and button presses go in through XTest, so they travel the same way as a real
// mouse's (server, window, SDL's event queue); closing asks the window as a window manager does
// when its close box is clicked (WM_DELETE_WINDOW).
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/Image.h"

struct _XDisplay;

namespace window_test {

struct PixelSize {
  int width = 0, height = 0;
};

class XSession {
 public:
  using WindowId = unsigned long;

  // Null when the display cannot be opened or has no XTest.
  static std::unique_ptr<XSession> open(const std::string& display);
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  // The viewable top-level window titled `title`; 0 when none is up within `timeout`.
  WindowId waitForWindow(const std::string& title, std::chrono::milliseconds timeout);
  PixelSize windowSize(WindowId window);
  PixelSize screenSize();
  // What the X server shows of the window now (opaque RGBA, rows from the top); none when the
  // window cannot be read.
  std::optional<engine::Image> capture(WindowId window);

  // The pointer to (x, y) pixels of the window, from its top left corner.
  void movePointer(WindowId window, int x, int y);
  void pressButton();
  void releaseButton();
  void requestClose(WindowId window);
  // Resizes the window as a window manager does when its edge is dragged.
  void resize(WindowId window, int width, int height);

 private:
  explicit XSession(_XDisplay* display) : display_(display) {}
  std::string titleOf(WindowId window);

  _XDisplay* display_;
};

}  // namespace window_test
