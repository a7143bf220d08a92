#pragma once
// The count-and-pair activity: four boards across the top, each with a group of identical objects,
// and four number characters standing at the bottom. Tapping an object counts it aloud (each
// board keeps its own count); dragging a character onto the board with that many objects pairs
// them at once, still under the finger: the character goes, the board shows its numeral, stars
// burst and the number is said. Released anywhere else, the character flies home (with a wrong
// voice for each wrong board it covers), input off until it is back. Four pairs end the task.
//
// A task is drawn from the shared random source in this order: the four counts (r % 10 + 1,
// redrawn while taken), the bottom slots of the characters (r % 4 + 1, redrawn while taken), then
// for each board its object picture from its own range. The pointing hand shows on the first task
// after the picker only (isOnlyOnce), on board 1's first object, until that board is tapped.
//
// State on the nodes: a character and its drop area are tagged with the board's count; a paired
// character is hidden and tagged 99; a counted object has opacity 150.
//
// One finger drags: the finger that picked a character up moves and releases it; other fingers
// neither pick up a second character nor move or drop the first.
#include <array>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/framework/ActivityScene.h"
#include "game/framework/NodeMarks.h"
#include "game/games/NumberCharacter.h"
#include "game/games/PairLayout.h"

namespace game {

class MakeCountPair : public ActivityScene {
 public:
  static constexpr int kBoards = pair_layout::kBoards;
  static constexpr int kPaired = kUsedUpTag;       // tag of a paired character
  static constexpr uint8_t kCountedOpacity = 150;  // an object once tapped
  static constexpr const char* kReturnSound = "whoo_came.mp3";

  static engine::RefPtr<MakeCountPair> create();
  static engine::RefPtr<engine::Scene> createScene();
  bool init() override;
  std::string className() const override { return "MakeCountPair"; }

  // Steps: 2 wake the next character, 3 end the task, 4 the released character idles again.
  void DelayTask(int step) override;
  // pairNumber: distinct values 1..range.
  void generateNumber(int range);
  // slotOrder: a permutation of 1..range.
  void generateNumber1(int range);

  int matchedCount() const { return matchedCount_; }
  bool isDragging() const { return isDragging_ == 1; }

 protected:
  bool addSprites() override;
  engine::RefPtr<engine::Scene> createNextTaskScene() override { return createScene(); }
  void onTouchBegan(engine::Vec2 point) override;
  void onTouchMoved(engine::Vec2 point) override;
  void onTouchEnded(engine::Vec2 point) override;
  // The hand carries the character last dragged (or the first one left) to its board's numeral.
  std::optional<HintMove> hintMove() const override;
  // The first-task hand makes way, so that one hand shows the way.
  void onHintShown() override;

 private:
  bool addBoard(int board);
  bool addPointingHand();
  bool addCharacter(int board);
  bool addDropTarget(int board);
  void startOpening();
  void pickUp(engine::Vec2 point);
  void countObjects(engine::Vec2 scenePoint);
  void makePair(int board);
  void sendHome();
  // The drag in progress belongs to the finger of the current touch event.
  bool isDragFinger() const;

  std::array<int, kBoards> pairNumber_{-1, -1, -1, -1};
  std::array<int, kBoards> slotOrder_{-1, -1, -1, -1};
  int matchedCount_ = 0;
  std::array<int, kBoards> tapCount_{};
  int isDragging_ = -1;
  int dragIndex_ = 0;
  int dragFinger_ = 0;
  engine::Vec2 dragStartPosition_;
  int rotateStartIndex_ = 0;

  std::array<engine::Sprite*, kBoards> boards_{};
  std::array<std::vector<engine::Sprite*>, kBoards> objects_{};
  std::array<engine::Sprite*, kBoards> numeralSlots_{};
  std::array<NumberCharacter, kBoards> characters_{};
  std::array<engine::Sprite*, kBoards> dropTargets_{};
  engine::Sprite* hand_ = nullptr;
};

}  // namespace game
