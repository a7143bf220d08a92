#pragma once
// The settings a grown-up changes in the grown-ups' corner, with their defaults. A fresh install
// (no key written) draws numbers 1 to 10, puts the parental gate before every link out of the
// game, speaks and plays its effects, and gives spoken help to a child who seems lost.
#include "game/shell/Answers.h"

namespace game::grownups {

inline constexpr int kFullRange = kHighestNumber;
inline constexpr int kSmallRange = 5;

// Spoken instructions and hints when the child seems lost. Default on.
bool isGuide();
void setGuide(bool on);

// Every link that leaves the game asks for the parental gate first. Default on: a young child
// must not reach a store or a social site in one tap.
bool isLinkGate();
void setLinkGate(bool on);

// Voices and sound effects; off, the game is silent but for the music, which has its own switch
// ("isSound", as the title's button). Default on.
bool isVoices();
void setVoices(bool on);

// The highest number the activities draw for the child playing (game/shell/Children.h):
// kFullRange (default) or kSmallRange. Any other stored value reads as kFullRange.
int numberRange();
void setNumberRange(int highest);

// The child's play time a day, in minutes, after which the game rests until tomorrow; 0 (the
// default) is no limit. kDailyLimits are the choices the corner offers.
inline constexpr int kDailyLimits[] = {0, 15, 30, 45, 60, 90};
int dailyLimitMinutes();
void setDailyLimitMinutes(int minutes);

}  // namespace game::grownups
