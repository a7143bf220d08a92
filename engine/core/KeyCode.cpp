/*
 * Maps each key code to a string literal, which callers must not free.
 */
#include "engine/core/KeyCode.h"

namespace engine {

const char* keyCodeName(KeyCode key) {
  switch (key) {
    case KeyCode::Unknown:
      return "unknown";
    case KeyCode::Back:
      return "back";
    case KeyCode::Menu:
      return "menu";
    case KeyCode::Enter:
      return "enter";
    case KeyCode::Space:
      return "space";
    case KeyCode::Left:
      return "left";
    case KeyCode::Right:
      return "right";
    case KeyCode::Up:
      return "up";
    case KeyCode::Down:
      return "down";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "unknown";
}

}  // namespace engine
