#pragma once
// Keys of the stored settings. The %d forms are built with the helpers below.
#include <string>

namespace game::keys {

inline constexpr const char* kIsFirstTime = "isFirstTime";
inline constexpr const char* kIsSound = "isSound";
inline constexpr const char* kPosterTurnIndex = "getPosterTurnIndex";

// The grown-ups' settings; read through game/shell/GrownUpSettings.h, which knows their defaults.
inline constexpr const char* kIsGuide = "isGuide";          // spoken help when the child is lost
inline constexpr const char* kIsLinkGate = "isLinkGate";    // links out of the game behind the gate
inline constexpr const char* kIsVoices = "isVoices";        // voices and sound effects
inline constexpr const char* kNumberRange = "numberRange";  // the highest number drawn: 10 or 5
inline constexpr const char* kDailyLimit = "dailyLimit";    // minutes of play a day, 0 none

// "isWebPosterLoadedInCache%d"
inline std::string webPosterLoadedInCache(int index) {
  return "isWebPosterLoadedInCache" + std::to_string(index);
}
// "webPosterGameLink%d"
inline std::string webPosterGameLink(int index) {
  return "webPosterGameLink" + std::to_string(index);
}

}  // namespace game::keys
