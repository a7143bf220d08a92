#pragma once
// LevelNumber's values: the activity a picker tile chose, which the router opens, the in-game
// pop-up's next-level button opens again, and which names the activity's voices
// ("vocal_selection_%d.mp3", "vocal_instruction_%d.mp3"). ActivityId (Answers.h) counts the same
// six activities in another order, the one the progress record stores.
namespace game {

inline constexpr int kActivityCount = 6;

namespace level_number {
inline constexpr int kNone = 0;  // no tile chosen: the title screen and the picker set it
inline constexpr int kMatchCard = 1;
inline constexpr int kFindDifference = 2;
inline constexpr int kNumberCounting = 3;
inline constexpr int kCompletePattern = 4;
inline constexpr int kMakeCountPair = 5;
inline constexpr int kJoinDots = 6;
static_assert(kJoinDots == kActivityCount, "the activities are numbered 1 to kActivityCount");
}  // namespace level_number

}  // namespace game
