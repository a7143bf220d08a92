#pragma once
// The game's few ways of making sound, on the current audio engine (silent when there is none).
// Effects always play whatever the sound setting: "isSound" governs the background music only.
#include <string_view>

namespace game::sound {

inline constexpr const char* kClick = "playSound.mp3";
inline constexpr const char* kBackgroundMusic = "bgm_tallytune.mp3";

// One shot at pitch 1, pan 0, gain 1.
void playEffect(std::string_view file);
// The click that starts every button action.
void playClick();
void stopAllEffects();

bool isMusicPlaying();
void startMusic();  // the background music, looping, from the beginning
void pauseMusic();
void resumeMusic();

}  // namespace game::sound
