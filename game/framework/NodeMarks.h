#pragma once
// How the activities mark their pictures, so that what became of an object is read off its node:
// an object used up or done carries the tag kUsedUpTag, and one taken or filled the opacity
// kTakenOpacity in place of kUntakenOpacity (a difference the eye does not see). A number
// character's tag is its number.
#include <cstdint>

namespace game {

inline constexpr int kUsedUpTag = 99;
inline constexpr uint8_t kUntakenOpacity = 255;
inline constexpr uint8_t kTakenOpacity = 254;

}  // namespace game
