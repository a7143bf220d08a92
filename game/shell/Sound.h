#pragma once
// The game's few ways of making sound, on the current audio engine (silent when there is none).
// "isSound" governs the background music only (the title's button); the grown-ups' voices switch
// (GrownUpSettings.h) silences every effect, voices included.
#include <string_view>

namespace game::sound {

inline constexpr const char* kClick = "playSound.mp3";
inline constexpr const char* kBackgroundMusic = "bgm_tallytune.mp3";

// One shot at pitch 1, pan 0, gain 1. Returns the effect's id (0: not played, as with the voices
// switched off). A yielding effect
// still sounding is stopped first, so that the two are never heard over each other.
int playEffect(std::string_view file);
// A one-shot that gives way: any effect played after it stops it.
int playYieldingEffect(std::string_view file);
// A spoken clip (a number, a praise, a reproach, a name): it stops the voice still sounding, so
// that two voices are never heard at once (a child tracing fast reaches the next dot before the
// last number is said). Effects that are not voices sound beside it.
int playVoice(std::string_view file);
// The click that starts every button action.
void playClick();
// Stops the effect if it still sounds.
void stopEffect(int id);
void stopAllEffects();
bool isEffectPlaying(int id);
// Whether any effect is sounding now.
bool isEffectSounding();

bool isMusicPlaying();
void startMusic();  // the background music, looping, from the beginning
void pauseMusic();
void resumeMusic();

}  // namespace game::sound
