/*
 * Routes SDL events to the dispatcher: handle sorts them by type, converts positions to scene
 * space, and passes touches and the back key on. Two pieces of state keep each touch consistent
 * from start to end: mouseDown_ for the left button and fingers_ for the ids of fingers that are
 * down. Both position paths use the sizes from setSizes, so it must be called again after a
 * resize. A false result leaves the event to the caller.
 */
#include "engine/backend/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/EventDispatcher.h"
#include "engine/director/Director.h"

namespace engine {
namespace {

bool isBackKey(SDL_Keycode key) {
  return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK;
}

}  // namespace

void SdlInput::setSizes(Size windowPoints, Size drawablePixels) {
  // A zero size is ignored and the last usable one kept, so toScene never divides by zero; both
  // sizes start at 1x1.
  if (windowPoints.width > 0 && windowPoints.height > 0) points_ = windowPoints;
  if (drawablePixels.width > 0 && drawablePixels.height > 0) pixels_ = drawablePixels;
}

Vec2 SdlInput::toScene(float x, float y) const {
  // With an 800x600 window on a 1600x1200 drawable both factors are 2, so the point (100, 50)
  // becomes (200, 1100) before the running scene's own mapping.
  const float sx = pixels_.width / points_.width, sy = pixels_.height / points_.height;
  return inRunningScene({x * sx, pixels_.height - y * sy});
}

// A scene laid out before the window's last resize shows scaled to fit (Director::sceneToScreen):
// a touch lands on what is shown there.
Vec2 SdlInput::inRunningScene(Vec2 screen) {
  const Director* director = Director::peekInstance();
  return director ? director->screenToScene(screen) : screen;
}

int SdlInput::fingerId(int64_t sdlFinger, bool create) {
  for (auto [finger, id] : fingers_) {
    if (finger == sdlFinger) return id;
  }
  if (!create) return -1;
  int id = 1;
  // Takes the lowest free id: with 1 and 3 in use the next finger gets 2. Id 0 is never given out,
  // as it is the mouse's.
  while (std::any_of(fingers_.begin(), fingers_.end(), [id](auto f) { return f.second == id; })) {
    ++id;
  }
  fingers_.emplace_back(sdlFinger, id);
  return id;
}

void SdlInput::releaseFinger(int64_t sdlFinger) {
  std::erase_if(fingers_, [sdlFinger](auto f) { return f.first == sdlFinger; });
}

bool SdlInput::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) return true;
      if (event.button.button != SDL_BUTTON_LEFT) return false;
      const TouchPoint point{0, toScene(float(event.button.x), float(event.button.y))};
      // A second press while the button is held, or a release without a press, is swallowed, so
      // every began is matched by at most one ended.
      if (event.type == SDL_MOUSEBUTTONDOWN && !mouseDown_) {
        mouseDown_ = true;
        dispatcher_.touchesBegan({point});
      } else if (event.type == SDL_MOUSEBUTTONUP && mouseDown_) {
        mouseDown_ = false;
        dispatcher_.touchesEnded({point});
      }
      return true;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
      if (mouseDown_) {
        dispatcher_.touchesMoved({{0, toScene(float(event.motion.x), float(event.motion.y))}});
      }
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& finger = event.tfinger;
      const int id = fingerId(finger.fingerId, event.type == SDL_FINGERDOWN);
      if (id < 0) return true;  // moved or lifted without having come down
      // Finger positions are fractions of the window.
      const Vec2 location =
          inRunningScene({finger.x * pixels_.width, (1 - finger.y) * pixels_.height});
      // Unlike mouse events, these need no points-to-pixels factor: (0.25, 0.25) on a 1600x1200
      // drawable is (400, 900).
      if (event.type == SDL_FINGERDOWN) {
        dispatcher_.touchesBegan({{id, location}});
      } else if (event.type == SDL_FINGERMOTION) {
        dispatcher_.touchesMoved({{id, location}});
      } else {
        // The id and location were taken beforehand, so the ended touch still carries its id
        // although that id is already free for a new finger while the dispatcher runs.
        releaseFinger(finger.fingerId);
        dispatcher_.touchesEnded({{id, location}});
      }
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (!isBackKey(event.key.keysym.sym)) return false;
      if (event.type == SDL_KEYDOWN) {
        // Auto-repeats of a held key are dropped but still count as handled, so holding the key
        // gives one press.
        if (!event.key.repeat) dispatcher_.keyPressed(KeyCode::Back);
      } else {
        dispatcher_.keyReleased(KeyCode::Back);
      }
      return true;
    default:
      return false;
  }
}

}  // namespace engine
