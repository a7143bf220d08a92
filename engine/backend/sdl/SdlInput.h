#pragma once
// Turns SDL's mouse, finger and key events into the dispatcher's touches and keys.
//
// Positions go to scene space: pixels of the drawable (a high-DPI window has more pixels than
// points), origin bottom left, y up; a scene laid out before a resize, which shows scaled to fit,
// gets them in its own pixels. The left mouse button is touch 0; each finger gets its own
// id from 1 up for as long as it is down. Escape, Backspace and the platform back key
// (AC_BACK) are the back key; every other key is left to the program. Events that SDL makes up
// from fingers for the mouse are skipped, so a touch screen is not heard twice.
#include <cstdint>
#include <vector>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

union SDL_Event;

namespace engine {

class EventDispatcher;

class SdlInput {
 public:
  // Not owned; must outlive the input.
  explicit SdlInput(EventDispatcher& dispatcher) : dispatcher_(dispatcher) {}

  // The window's size in points and its drawable's in pixels (after every resize).
  void setSizes(Size windowPoints, Size drawablePixels);
  // True when the event was input for the game (delivered, or dropped as a duplicate).
  bool handle(const SDL_Event& event);
  // Window point (y down) to scene space.
  Vec2 toScene(float x, float y) const;

 private:
  static Vec2 inRunningScene(Vec2 screen);
  int fingerId(int64_t sdlFinger, bool create);
  void releaseFinger(int64_t sdlFinger);

  EventDispatcher& dispatcher_;
  Size points_{1, 1}, pixels_{1, 1};
  bool mouseDown_ = false;
  std::vector<std::pair<int64_t, int>> fingers_;  // SDL finger -> touch id, a handful at most
};

}  // namespace engine
