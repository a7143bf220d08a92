#pragma once
// The complete-the-pattern activity: five boards show five consecutive numbers as characters, two
// or three of them missing. Characters drift along the bottom from right to left, one every 3 s,
// wrong and right in turn (a wrong one first); the child drags a right one onto its gap, which
// fills at once under the finger. Released anywhere else, a character spins and falls off the
// bottom (with a wrong voice for each other board it covers) and can be caught again as it falls.
// Filling every gap stops the stream and ends the task 2 s later.
//
// A task is drawn from the shared random source in this order: the first number (1..6), the first
// idle flip's board, the gap order (a permutation of the boards), the number of gaps (2 or 3);
// then each wrong character's number as it is sent, and each later flip's board.
//
// State on the nodes: a gap target is tagged with its missing number (99 on a board without a
// gap) and has opacity 255 while open, 254 once filled; a wrong floating character is tagged 100,
// a right one with its number, a used one 99.
#include <array>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/core/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/framework/ActivityScene.h"
#include "game/framework/NodeMarks.h"
#include "game/games/NumberCharacter.h"
#include "game/games/PatternLayout.h"

namespace game {

class CompletePattern : public ActivityScene {
 public:
  static constexpr int kBoards = pattern_layout::kBoards;
  static constexpr int kNoGap = kUsedUpTag;  // tag of a gap target on a board without a gap
  static constexpr int kUsed = kUsedUpTag;   // tag of a character that filled its gap
  static constexpr int kWrongTag = 100;      // tag of a wrong floating character
  static constexpr uint8_t kOpen = kUntakenOpacity;
  static constexpr uint8_t kFilled = kTakenOpacity;
  static constexpr double kSendSeconds = 3.0;
  static constexpr const char* kPickUpSound = "tool_pick_up.mp3";
  static constexpr const char* kFillSound = "tool_back_to_place.mp3";
  static constexpr const char* kDropSound = "whoo_came.mp3";

  static engine::RefPtr<CompletePattern> create();
  static engine::RefPtr<engine::Scene> createScene();
  bool init() override;
  std::string className() const override { return "CompletePattern"; }

  // Steps: 2 wake the next board's character, 3 end the task, 4 flip a random character, 5 the
  // flipped character idles again.
  void DelayTask(int step) override;
  // hideOrder: distinct values 1..range.
  void generatehideNumber(int range);
  // Sends the next floating character: wrong and right in turn.
  void NumberGenerate();
  void GenerateWrongNumber();
  void GenerateRightNumber();

  int startNumber() const { return startNumber_; }
  int hideCount() const { return hideCount_; }
  int filledCount() const { return filledCount_; }
  // The number on board 1..5.
  int patternNumber(int board) const { return patternNumber_[board - 1]; }
  // The board of gap 1..hideCount (the first entries of the gap order).
  int gapBoard(int gap) const { return hideOrder_[gap - 1]; }
  bool isHolding() const { return ToolIndex_ != -1; }
  const std::vector<NumberCharacter>& floatingNumbers() const { return floatingNumbers_; }

 protected:
  bool addSprites() override;
  engine::RefPtr<engine::Scene> createNextTaskScene() override { return createScene(); }
  void onTouchBegan(engine::Vec2 point) override;
  void onTouchMoved(engine::Vec2 point) override;
  void onTouchEnded(engine::Vec2 point) override;
  // The hand carries a right character on the screen to its gap, or presses on an open gap.
  std::optional<HintMove> hintMove() const override;

 private:
  bool addBoard(int board);
  bool addGapTarget(int board);
  void startOpening();
  // Sends a character of number tagged tag along the bottom at height y (design points).
  void sendFloating(int number, int tag, float y);
  // The last step of a floating character's move: off the screen, it leaves the scene and the
  // list (it would otherwise animate on, unseen, for as long as the task lasts).
  engine::RefPtr<engine::CallFunc> removalOf(engine::SkeletonNode& body);
  void fillGap(int board);
  void drop();
  NumberCharacter& held() { return floatingNumbers_[static_cast<size_t>(ToolIndex_)]; }

  int startNumber_ = 0;
  std::array<int, kBoards> patternNumber_{};
  std::array<int, kBoards> hideOrder_{-1, -1, -1, -1, -1};
  int hideCount_ = 0;
  int filledCount_ = 0;
  int ToolIndex_ = -1;
  int dragFinger_ = 0;  // the finger that holds the character; other fingers cannot move or drop it
  std::vector<NumberCharacter> floatingNumbers_;
  int generateToggle_ = 0;
  int rightCycle_ = 0;
  int flipIndex_ = 0;
  int closeEyeStartIndex_ = 0;

  std::array<engine::Sprite*, kBoards> boards_{};
  std::array<NumberCharacter, kBoards> characters_{};
  std::array<engine::Sprite*, kBoards> gapTargets_{};
};

}  // namespace game
