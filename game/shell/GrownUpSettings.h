#pragma once
// The settings a grown-up changes in the grown-ups' corner, with their defaults. A fresh install
// (no key written) draws numbers 1 to 10 and opens links at once, as the game always has, and
// gives spoken help to a child who seems lost.
namespace game::grownups {

inline constexpr int kFullRange = 10;
inline constexpr int kSmallRange = 5;

// Spoken instructions and hints when the child seems lost. Default on.
bool isGuide();
void setGuide(bool on);

// Every link that leaves the game asks for the parental gate first. Default off.
bool isLinkGate();
void setLinkGate(bool on);

// The highest number the activities draw: kFullRange (default) or kSmallRange. Any other stored
// value reads as kFullRange.
int numberRange();
void setNumberRange(int highest);

}  // namespace game::grownups
