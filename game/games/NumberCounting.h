#pragma once
// The counting activity: one to ten flowers sway on branches above five boards, each board with a
// number character. Tapping a flower counts it aloud; tapping the board whose number is the flower
// count is the answer: a tick, stars, praise, the number said, and every flower counted once more
// before the next task. A wrong board shows a cross and its character flinches; it stays
// answerable.
//
// A task is drawn from the shared random source in this order: flower count (r % 10 + 1), the
// four distractors (r % 9 + 1, redrawn while taken), the slots of the five boards (r % 5, redrawn
// while taken), the flower colour (r % 4 + 1). Board 1 always carries the answer; the slot order
// puts it anywhere. Later draws (praise, wrong voices, which character flips) follow play.
//
// State on the nodes: a board and its character are tagged with the board's number; a branch is
// tagged 99 once its flower is counted; after the answer every branch is 99 and every board has
// opacity 254, which ends all answering.
//
// Timeline: the characters wake one after another (0, 0.5, 1.0, 1.3, 2.0 s), then one random
// character flips every 5 s (never the 10: its draw is repeated at once). Answer at t: number said
// at t + 1, the final count from t + 2, one flower every 0.6 s, and the task ends 0.5 s after the
// last one.
#include <array>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/framework/ActivityScene.h"
#include "game/framework/NodeMarks.h"
#include "game/games/NumberCharacter.h"

namespace game {

class NumberCounting : public ActivityScene {
 public:
  static constexpr int kBoards = 5;
  static constexpr int kMaxFlowers = kHighestNumber;
  static constexpr int kDone = kUsedUpTag;                    // tag of a counted branch
  static constexpr uint8_t kAnsweredOpacity = kTakenOpacity;  // every board after the answer
  static constexpr float kCountStepSeconds = 0.6f;

  static engine::RefPtr<NumberCounting> create();
  static engine::RefPtr<engine::Scene> createScene();
  bool init() override;
  std::string className() const override { return "NumberCounting"; }

  // Steps: 2 wake the next character, 3 end the task, 4 random flip, 5 end of the flip,
  // 6 final counting, 7 end of the flinch.
  void DelayTask(int step) override;
  // Board numbers 2..5: distinct values 1..range, none equal to the flower count.
  void generateNumber(int range);
  // The slot of each board: a permutation of 0..range-1.
  void generateNumber1(int range);

  int flowerCount() const { return flowerCount_; }
  int flowerColour() const { return flowerColour_; }
  int tappedCount() const { return tappedCount_; }
  float countDuration() const { return countDuration_; }

 protected:
  bool addSprites() override;
  engine::RefPtr<engine::Scene> createNextTaskScene() override { return createScene(); }
  void onTouchBegan(engine::Vec2 point) override;
  // The hand presses on the board with the flower count.
  std::optional<HintMove> hintMove() const override;

 private:
  bool addFlowers();
  bool addBoards();
  void startOpening();
  void answerRight(int board);
  void answerWrong(int board);
  void countFlower(int flower);
  // A cross or a tick over a board: grows to full size, then fades out.
  void showMark(engine::Sprite& board, const char* picture);
  void flipRandomCharacter();
  void countAllFlowers();

  int flowerCount_ = 0;
  std::array<int, kBoards> boardNumbers_{-1, -1, -1, -1, -1};
  std::array<int, kBoards> slotOrder_{-1, -1, -1, -1, -1};
  int flowerColour_ = 1;
  int tappedCount_ = 0;
  int idleStartIndex_ = 0;
  int flipIndex_ = 0;
  int shockIndex_ = 0;
  float countDuration_ = 0;

  std::vector<engine::Sprite*> branches_;
  std::vector<engine::Sprite*> flowers_;
  std::array<engine::Sprite*, kBoards> boards_{};
  std::array<NumberCharacter, kBoards> characters_{};
};

}  // namespace game
