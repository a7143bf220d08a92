/*
 * Hands go to the one installed guard, or runs it before returning when there is none.
 */
#include "game/shell/LeaveGame.h"

namespace game::links {

namespace {
Guard guard = nullptr;
}  // namespace

void leaveGame(std::function<void()> go) {
  if (guard) {
    guard(std::move(go));
  } else {
    go();
  }
}

void setGuard(Guard askFirst) { guard = askFirst; }

}  // namespace game::links
