#pragma once
// The moving pieces on the activity picker's six tiles: small looping scenes drawn over the
// background art, one per activity. They never touch game state and take no touches; the tiles'
// touch areas are the picker's transparent buttons.
//
//   memory match         two of four cards turn over and back, every 4.6 s
//   find the difference  two rings swell and fade, every 3.8 s
//   number counting      Level3Action every 4 s: two pieces grow, a third fades in
//   complete the pattern Level4Action every 5 s: a piece slides into its gap, fades, returns
//   count and pair       Level5Action every 5 s: one of two pieces, at random, slides to its pair
//   join the dots        DelayTask 3/4: a numeral drawn frame by frame, then shown finished
#include "engine/core/Node.h"
#include "engine/scene/Sprite.h"
#include "game/shell/DesignSpace.h"

namespace game {

class PickerTiles : public engine::Node {
 public:
  static constexpr int kCardCount = 4;
  static constexpr int kRingCount = 2;
  static constexpr int kPairPieceCount = 2;

  static constexpr float kLevel3Seconds = 4;
  static constexpr float kLevel45Seconds = 5;

  static engine::RefPtr<PickerTiles> create(const DesignSpace& design);
  using engine::Node::init;
  bool init(const DesignSpace& design);
  std::string className() const override { return "PickerTiles"; }

  // 1 and 2: the memory cards show their faces / their backs; 3 and 4: the dots tile's drawing
  // and its finished numeral.
  void DelayTask(int step);
  void Level3Action();
  void Level4Action();
  void Level5Action();

 private:
  engine::Sprite* addPiece(const std::string& picture, float x, float y);
  bool addMemoryCards();
  bool addRings();
  bool addCountingPieces();
  bool addPatternPiece();
  bool addPairPieces();
  bool addDotsPieces();
  void startLoops();

  DesignSpace design_;
  engine::Sprite* cards_[kCardCount] = {};
  engine::Sprite* circles_[kRingCount] = {};
  engine::Sprite* countingPieces_[3] = {};
  engine::Sprite* patternPiece_ = nullptr;
  engine::Sprite* pairPieces_[kPairPieceCount] = {};
  engine::Sprite* dotsPieces_[2] = {};
};

}  // namespace game
