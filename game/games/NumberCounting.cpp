/*
 * Shows a random number of swaying flowers and several numbered boards, one of which has the right
 * count. Tapping a flower counts it; tapping a board leads to answerRight or answerWrong. Timed
 * steps pass through DelayTask, which wakes the characters, returns them to idling and, after a
 * right answer, starts the count of all flowers. State sits on the nodes: a board's tag is its
 * number, its opacity tells whether it still takes taps, and a branch tagged kDone can no longer
 * be counted. Index 0 of the board arrays is the right answer, wherever slotOrder_ places it.
 */
#include "game/games/NumberCounting.h"

#include <algorithm>
#include <string>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/RepeatActions.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/SkeletonNode.h"
#include "game/framework/Feedback.h"
#include "game/framework/Wait.h"
#include "game/games/CountingLayout.h"
#include "game/games/RandomDraws.h"
#include "game/shell/GrownUpSettings.h"

namespace game {

namespace {

namespace layout = counting_layout;

constexpr const char* kBranch = "count_flower_branch.png";
constexpr const char* kBoard = "count_board.png";
constexpr const char* kRightMark = "ok_btn.png";
constexpr const char* kWrongMark = "wrong_btn.png";
constexpr float kBranchSwayDegrees = 3;
constexpr float kMarkScale = 0.8f;
// Above the board's character, which is added at depth 0.
constexpr int kMarkDepth = 2;
// After a flip, each board's character waits 2.2 s plus its own extra time before it idles again.
constexpr double kFlipSeconds = 2.2;
// Indexed like boardNumbers_, not by place on the screen, so the first entry belongs to the board
// with the right answer.
constexpr std::array<double, NumberCounting::kBoards> kFlipExtraSeconds = {0.5, 1.0, 0.5, 0.4, 1.5};

// Colour 2 gives "count_flower2.png", and "count_flower2_1.png" once the flower is counted.
std::string flowerPicture(int colour, bool counted) {
  return "count_flower" + std::to_string(colour) + (counted ? "_1" : "") + ".png";
}

std::string grassPicture(int count) {
  return "count_flower_grass" + std::to_string(count) + ".png";
}

}  // namespace

engine::RefPtr<NumberCounting> NumberCounting::create() { return engine::create<NumberCounting>(); }

engine::RefPtr<engine::Scene> NumberCounting::createScene() {
  return engine::Scene::createWith(create());
}

bool NumberCounting::init() { return initActivity(activities::kNumberCounting); }

bool NumberCounting::addSprites() {
  // In the full range the other boards never show the 10; in a smaller one they are all the other
  // numbers of the range.
  const int highest = grownups::numberRange();
  flowerCount_ = draws::between(1, std::min(kMaxFlowers, highest));
  answerNumber_ = flowerCount_;
  // Set before generateNumber, which draws from index 1 on and leaves this entry alone. As the
  // numbers are distinct, just one board matches the flowers.
  boardNumbers_[0] = flowerCount_;
  generateNumber(highest == grownups::kFullRange ? kHighestNumber - 1 : highest);
  generateNumber1(kBoards);
  flowerColour_ = draws::between(1, 4);
  if (!addFlowers() || !addBoards()) return false;
  startOpening();
  return true;
}

void NumberCounting::generateNumber(int range) { draws::distinct(boardNumbers_, 1, 1, range); }

void NumberCounting::generateNumber1(int range) { draws::distinct(slotOrder_, 0, 0, range - 1); }

bool NumberCounting::addFlowers() {
  for (const engine::Vec2& position : layout::flowerPositions(flowerCount_)) {
    auto branch = engine::Sprite::create(kBranch);
    auto flower = engine::Sprite::create(flowerPicture(flowerColour_, false));
    if (!branch || !flower) return false;
    branch->setPosition(design_.point(position.x, position.y));
    branch->setScale(scaleX, scaleY);
    // The pivot is near the foot, so the branch sways from its base instead of turning about its
    // middle.
    branch->setAnchorPoint({0.5f, 0.1f});
    branch->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::RotateTo::create(1, -kBranchSwayDegrees),
                                 engine::RotateTo::create(1, kBranchSwayDegrees))));
    const engine::Size& size = branch->getContentSize();
    // This is in the branch's own space: as its child, the flower sways and scales with it.
    flower->setPosition(size.width / 2, size.height / 2);
    flowers_.push_back(flower.get());
    branch->addChild(std::move(flower));
    branches_.push_back(branch.get());
    addChild(std::move(branch));
  }
  // After the branches, so that it hides their lower ends.
  auto grass = engine::Sprite::create(grassPicture(flowerCount_));
  if (!grass) return false;
  grass->setPosition(design_.point(layout::kGrass.x, layout::kGrass.y));
  grass->setScale(scaleX, scaleY);
  addChild(std::move(grass));
  return true;
}

// boards_, characters_ and boardNumbers_ share one index; slotOrder_ alone decides where a board
// stands.
bool NumberCounting::addBoards() {
  for (int i = 0; i < kBoards; ++i) {
    auto board = engine::Sprite::create(kBoard);
    if (!board) return false;
    const engine::Vec2 slot = layout::kBoardSlots[static_cast<size_t>(slotOrder_[i])];
    board->setPosition(design_.point(slot.x, slot.y));
    board->setScale(scaleX, scaleY);
    boards_[i] = board.get();
    addChild(std::move(board));
  }
  for (int i = 0; i < kBoards; ++i) {
    engine::Sprite& board = *boards_[i];
    const int number = boardNumbers_[i];
    NumberCharacter character(number, board);
    if (!character.loaded()) return false;
    board.setTag(number);
    // The 1 is added to the board and not to the 10's body, so it needs its own scale and its own
    // position in the board's space.
    if (number == NumberCharacter::kTen) {
      character.body()->setScale(layout::kTenScale);
      character.body()->setPosition(layout::kTen);
      if (!character.addOne(board, layout::kTensOne, layout::kTenScale)) return false;
      character.one()->setAnimation(0, NumberCharacter::animationName(1, "close_eye"), true);
    } else {
      character.body()->setScale(layout::kCharacterScale);
      character.body()->setPosition(layout::kCharacter);
    }
    // Copied after addOne, so that the stored character knows its 1 and play moves both.
    characters_[i] = character;
  }
  return true;
}

// The wake calls come at 0, 0.5, 1.0, 1.3 and 2.0 s, so the characters do not all start in step;
// the random animations begin right after the last one. Each wake() builds a new action for its
// place in the sequence.
void NumberCounting::startOpening() {
  auto wake = [this] { return engine::CallFunc::create(this, [this] { DelayTask(2); }); };
  runAction(engine::Sequence::create(
      wake(), wait(0.5), wake(), wait(0.5), wake(), wait(0.3), wake(), wait(0.7), wake(),
      engine::CallFunc::create(this, [this] { PlayRandomAnimation(); })));
}

void NumberCounting::DelayTask(int step) {
  switch (step) {
    case 2:
      // Counts from 1, as flipIndex_ and shockIndex_ do: the value 1 wakes characters_[0]. A call
      // past the last board does nothing.
      ++idleStartIndex_;
      if (idleStartIndex_ <= kBoards) characters_[idleStartIndex_ - 1].play("close_eye", true);
      break;
    case 4:
      flipRandomCharacter();
      break;
    case 5:
      characters_[flipIndex_ - 1].play("close_eye", true);
      break;
    case 6:
      countAllFlowers();
      break;
    case 7:
      characters_[shockIndex_ - 1].play("close_eye", true);
      break;
    default:
      ActivityScene::DelayTask(step);
      break;
  }
}

void NumberCounting::flipRandomCharacter() {
  flipIndex_ = draws::between(1, kBoards);
  const NumberCharacter& character = characters_[flipIndex_ - 1];
  if (character.body()->getTag() == NumberCharacter::kTen) {
    // The 10 and its 1 never flip: draw again now, and the 5 s wait starts over.
    PlayRandomAnimation();
    return;
  }
  // Step 5 finds the character again through flipIndex_. With flipIndex_ 2 it idles after 2.2 +
  // 1.0 = 3.2 s.
  character.play("flip", false);
  runAction(engine::Sequence::create(wait(kFlipSeconds), wait(kFlipExtraSeconds[flipIndex_ - 1]),
                                     engine::CallFunc::create(this, [this] { DelayTask(5); })));
}

// The loop over the boards does not stop at a hit. answerRight changes the opacity of all boards
// and tags all branches, so the same tap neither answers a further board nor counts a flower. For
// this kAnsweredOpacity must differ from kUntakenOpacity.
void NumberCounting::onTouchBegan(engine::Vec2 scenePoint) {
  const engine::Vec2 point = convertToNodeSpace(scenePoint);
  for (int i = 0; i < kBoards; ++i) {
    engine::Sprite& board = *boards_[i];
    if (!board.getBoundingBox().containsPoint(point) || board.getOpacity() != kUntakenOpacity)
      continue;
    if (board.getTag() == flowerCount_) {
      answerRight(i);
    } else {
      answerWrong(i);
    }
  }
  // Returns after one flower, so a tap where the boxes of two branches overlap counts just one.
  for (int n = 0; n < flowerCount_; ++n) {
    engine::Sprite& branch = *branches_[n];
    if (branch.getTag() != kDone && branch.getBoundingBox().containsPoint(point)) {
      countFlower(n);
      return;
    }
  }
}

// The mark swells from 0.8 to full size in 0.3 s, then fades out over 2 s. A missing picture costs
// only the mark; the answer is still handled.
void NumberCounting::showMark(engine::Sprite& board, const char* picture) {
  auto mark = engine::Sprite::create(picture);
  if (!mark) return;
  const engine::Size& size = board.getContentSize();
  mark->setPosition(size.width / 2, size.height / 2);
  mark->setScale(kMarkScale);
  mark->runAction(
      engine::Sequence::create(engine::ScaleTo::create(0.3, 1.0f), engine::FadeTo::create(2.0, 0)));
  board.addChild(std::move(mark), kMarkDepth);
}

// Closes boards and flowers to further taps at once, then calls DelaySound(1) after 1 s and starts
// the count of all flowers after 2 s.
void NumberCounting::answerRight(int board) {
  reportAnswer(flowerCount_, true);
  showMark(*boards_[board], kRightMark);
  DelayParticle(1, this, boards_[board]->getPosition());
  feedback::onFeedBackSound();
  for (engine::Sprite* branch : branches_) branch->setTag(kDone);
  for (engine::Sprite* each : boards_) each->setOpacity(kAnsweredOpacity);
  runAction(engine::Sequence::create(
      wait(1.0), engine::CallFunc::create(this, [this] { DelaySound(1); }), wait(1.0),
      engine::CallFunc::create(this, [this] { DelayTask(6); })));
}

// The board keeps its opacity, so the child can go on trying. The number reported is the right
// one, not the one tapped. After 0.9 s step 7 uses shockIndex_ to put the character back to
// idling.
void NumberCounting::answerWrong(int board) {
  reportAnswer(flowerCount_, false);
  showMark(*boards_[board], kWrongMark);
  shockIndex_ = board + 1;
  characters_[board].play("shock", false);
  runAction(engine::Sequence::create(wait(0.9),
                                     engine::CallFunc::create(this, [this] { DelayTask(7); })));
  feedback::WrongSound();
}

// Start and end are the same point, because the answer is a tap and not a drag.
std::optional<HintMove> NumberCounting::hintMove() const {
  for (const engine::Sprite* board : boards_) {
    if (board->getTag() == flowerCount_)
      return HintMove{board->getPosition(), board->getPosition()};
  }
  return std::nullopt;
}

// The number follows the order of the taps, not the flower's place: the third flower tapped gives
// 3. The tag keeps a flower from being counted twice.
void NumberCounting::countFlower(int flower) {
  branches_[flower]->setTag(kDone);
  ++tappedCount_;
  flowers_[flower]->setTexture(flowerPicture(flowerColour_, true));
  spokenNumber_ = tappedCount_;
  DelaySound(2);
}

// All actions are started now and spaced by their own waits, so each flower swells as its
// DelaySound(3) is called. With 4 flowers they begin at 0, 1, 2 and 3 times kCountStepSeconds;
// step 3, which goes to the base class, follows 0.5 s after the fourth step is over.
void NumberCounting::countAllFlowers() {
  spokenNumber_ = 0;
  double startsAt = 0;
  for (engine::Sprite* flower : flowers_) {
    flower->runAction(engine::Sequence::create(wait(startsAt), engine::ScaleTo::create(0.3, 1.1f),
                                               engine::ScaleTo::create(0.3, 1.0f)));
    runAction(engine::Sequence::create(wait(startsAt),
                                       engine::CallFunc::create(this, [this] { DelaySound(3); })));
    startsAt += kCountStepSeconds;
  }
  countDuration_ = static_cast<float>(flowerCount_) * kCountStepSeconds;
  runAction(engine::Sequence::create(wait(countDuration_ + 0.5),
                                     engine::CallFunc::create(this, [this] { DelayTask(3); })));
}

}  // namespace game
