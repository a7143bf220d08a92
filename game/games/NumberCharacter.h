#pragma once
// A number character: the animated numeral that stands on a board or follows the finger. Its
// skeleton comes from "%d_ani.json" and "%d_ani.atlas" at load scale 1 and is tagged with its
// number; animations are named with the number in front ("3_close_eye") and play on track 0.
//
// The 10 is two skeletons: its own and a 1 standing to its left. Where the 1 goes (beside it on
// the same board, or as the 10's child) is each activity's choice; whatever the 10 plays, the 1
// plays the same animation with 1 in front, so both move as one character.
#include <string>
#include <string_view>

#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"

namespace engine {
class Node;
class SkeletonNode;
}  // namespace engine

namespace game {

class NumberCharacter {
 public:
  static constexpr int kTen = 10;

  // "3_close_eye" for (3, "close_eye").
  static std::string animationName(int number, std::string_view action);
  // The skeleton of number, tagged with it; null with a log line when its files do not load.
  static engine::RefPtr<engine::SkeletonNode> loadSkeleton(int number);

  NumberCharacter() = default;
  // Loads number's skeleton and adds it to parent at depth. Check loaded() afterwards.
  NumberCharacter(int number, engine::Node& parent, int depth = 0);

  // For the 10: loads the 1 and adds it to parent at position with the given scale. False (and
  // nothing added) when its files do not load.
  bool addOne(engine::Node& parent, engine::Vec2 position, float scale);

  // Starts "<number>_<action>" on the numeral and "1_<action>" on the 10's 1.
  void play(std::string_view action, bool loop) const;

  bool loaded() const { return body_ != nullptr; }
  int number() const { return number_; }
  // The numeral's own skeleton: position, scale, tag and bounding box are its.
  engine::SkeletonNode* body() const { return body_; }
  // The 1 of the 10, or null.
  engine::SkeletonNode* one() const { return one_; }
  // Where a finger takes the character, in the numeral's parent space: its own box and, for the
  // 10, the box of its 1 too, since a child sees "10" as one character and may grab it by the 1.
  engine::Rect touchBox() const;

 private:
  int number_ = 0;
  engine::SkeletonNode* body_ = nullptr;
  engine::SkeletonNode* one_ = nullptr;
};

}  // namespace game
