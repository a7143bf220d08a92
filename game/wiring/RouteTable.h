#pragma once
// The screens behind the router's routes. It sits above every screen and activity, which ask for a
// route by name or number through ScreenManager without knowing what builds it.
#include "game/shell/ScreenManager.h"

namespace game {

// The title screen, the picker and the six activities in LevelNumber order.
ScreenManager::Screens routeTable();

}  // namespace game
