#pragma once
// The guard of every way out of the game (game/shell/LeaveGame.h), installed at start-up.
// With the grown-ups' link gate off (the default) the link opens at once, as it always has; with
// it on, the parental gate comes up over the running scene first and the link opens only once it
// is passed.
#include <functional>

namespace game::grownups {

// go must not hold pointers into the screen: it may run after the screen has gone.
void leaveGame(std::function<void()> go);

}  // namespace game::grownups
