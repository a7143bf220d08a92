#pragma once
// The picture of a numbered series: numbered("pair_no", 3) is "pair_no3.png".
#include <string>

namespace game {

inline std::string numbered(const char* stem, int number) {
  return stem + std::to_string(number) + ".png";
}

}  // namespace game
