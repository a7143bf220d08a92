#pragma once
// The automation runner's `state` line: one JSON object with the running scene, every shared
// value of the game under its own name, and every stored setting.
//   {"scene":"Splash","globals":{"LevelNumber":1,...,"webStrName":["A","B"]},
//    "settings":{"isFirstTime":"true","isSound":"true"}}
// Per-entry feed tables are cut after their last non-empty entry; textures show as true/false.
#include <string>

namespace driver {

std::string stateJson();
// The screen a player sees ("Splash", "LevelSelect", an activity); during a fade, the one it leads
// to; "" before the first.
std::string screenName();

}  // namespace driver
