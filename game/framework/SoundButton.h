#pragma once
// The music button of the title screen and of the activities' control bar: its picture shows
// whether the background music is on (the stored "isSound" setting).
#include "engine/ui/MenuItemImage.h"

namespace game::sound_button {

inline constexpr const char* kOnPicture = "BT_Sound.png";
inline constexpr const char* kOffPicture = "BT_Mute.png";

// The button's picture for music on or off.
void show(engine::MenuItemImage& button, bool on);
// The music as the setting says: started from the beginning when on and not already playing,
// paused when off; the button shows it.
void followSetting(engine::MenuItemImage& button);

}  // namespace game::sound_button
