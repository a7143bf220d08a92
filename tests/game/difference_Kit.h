#pragma once
// What the find-the-difference tests share: the two patches of a difference found by their
// picture, and taps on a difference's spots in design coordinates.
#include <algorithm>
#include <string>
#include <utility>

#include "counting_PlayKit.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/games/DifferenceSpots.h"
#include "game/games/FindDifference.h"

namespace testing_game {

struct Patches {
  engine::Sprite* left = nullptr;
  engine::Sprite* right = nullptr;
  // The patch that shows once the difference is found: right for 1-5, left for 6-10.
  engine::Sprite* shown(int difference) const { return difference <= 5 ? right : left; }
  engine::Sprite* hitArea(int difference) const { return difference <= 5 ? left : right; }
};

inline std::string patchPicture(int pair, int difference) {
  return "difference_bg" + std::to_string(pair) + "_" + std::to_string(difference) + ".png";
}

// Both patches of a difference, left first (they are added in that order).
inline Patches patchesOf(const PlayKit& kit, int pair, int difference) {
  const std::vector<engine::Sprite*> found = kit.sprites(patchPicture(pair, difference));
  if (found.size() != 2) return {};
  return {found[0], found[1]};
}

inline engine::Vec2 spotOf(int pair, int difference, bool left) {
  const game::DifferenceSpot& spot = game::differenceSpots(pair)[difference - 1];
  return left ? spot.left : spot.right;
}

// The text of the score panel's first label (the found count), or "" without one.
inline std::string foundLabelText(const PlayKit& kit) {
  engine::Node* panel = kit.driver.find({.picture = "BT_1.png"});
  if (!panel || panel->getChildrenCount() == 0) return "";
  auto* label = dynamic_cast<engine::Label*>(panel->getChildren().front().get());
  return label ? label->getString() : "";
}

inline size_t countOf(const std::vector<std::string>& files, const std::string& file) {
  return static_cast<size_t>(std::count(files.begin(), files.end(), file));
}

}  // namespace testing_game
