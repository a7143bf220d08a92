#pragma once
// Keys of the stored settings. The %d forms are built with the helpers below.
#include <string>

namespace game::keys {

inline constexpr const char* kIsFirstTime = "isFirstTime";
inline constexpr const char* kIsSound = "isSound";
inline constexpr const char* kPosterTurnIndex = "getPosterTurnIndex";

// "isWebPosterLoadedInCache%d"
inline std::string webPosterLoadedInCache(int index) {
  return "isWebPosterLoadedInCache" + std::to_string(index);
}
// "webPosterGameLink%d"
inline std::string webPosterGameLink(int index) {
  return "webPosterGameLink" + std::to_string(index);
}

}  // namespace game::keys
