/*
 * Pairs number characters with boards holding that many objects. Board i, character i and drop
 * target i are built from pairNumber_[i], but matching goes by tag: the carried body's tag is
 * compared with the drop target's, and kPaired replaces it once the pair is made. One touch can
 * both pick up a character and count an object. Carrying a character onto its board pairs it at
 * once, while letting go sends it home. isDragging_, dragIndex_ and dragFinger_ describe the drag
 * under way, and the task ends when matchedCount_ reaches kBoards.
 */
#include "game/games/MakeCountPair.h"

#include <string>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/RepeatActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/scene/SkeletonNode.h"
#include "game/framework/Feedback.h"
#include "game/framework/HintHand.h"
#include "game/framework/Wait.h"
#include "game/games/NumberedPicture.h"
#include "game/games/RandomDraws.h"
#include "game/shell/GameState.h"
#include "game/shell/GrownUpSettings.h"
#include "game/shell/Sound.h"

namespace game {

namespace {

namespace layout = pair_layout;

constexpr const char* kBoard = "pair_board1.png";
constexpr const char* kDropArea = "detectDiff.png";
constexpr double kReturnSeconds = 0.5;
constexpr double kSayPairSeconds = 0.5;
// Longer than kSayPairSeconds, so the last number is started before the task ends.
constexpr double kTaskEndSeconds = 2.0;

}  // namespace

engine::RefPtr<MakeCountPair> MakeCountPair::create() { return engine::create<MakeCountPair>(); }

engine::RefPtr<engine::Scene> MakeCountPair::createScene() {
  return engine::Scene::createWith(create());
}

bool MakeCountPair::init() { return initActivity(activities::kMakeCountPair); }

// The numbers must differ from each other, because a character finds its board by number alone.
void MakeCountPair::generateNumber(int range) { draws::distinct(pairNumber_, 0, 1, range); }

// Places in the bottom row, counted from 1, so that a character's place does not follow from its
// board's.
void MakeCountPair::generateNumber1(int range) { draws::distinct(slotOrder_, 0, 1, range); }

bool MakeCountPair::addSprites() {
  // Both draws come first, since boards, characters and drop targets are built from them.
  generateNumber(grownups::numberRange());
  generateNumber1(kBoards);
  for (int i = 0; i < kBoards; ++i) {
    if (!addBoard(i)) return false;
  }
  // The flag is in the game state, so it outlasts this screen and later tasks come without the
  // hand. The hand hangs on an object of board 0, so the boards must exist by now.
  if (!gameState().isOnlyOnce) {
    gameState().isOnlyOnce = true;
    if (!addPointingHand()) return false;
  }
  for (int i = 0; i < kBoards; ++i) {
    if (!addCharacter(i)) return false;
  }
  // Step 2 plays on characters_, so they are filled before this.
  startOpening();
  for (int i = 0; i < kBoards; ++i) {
    if (!addDropTarget(i)) return false;
  }
  return true;
}

bool MakeCountPair::addBoard(int i) {
  auto board = engine::Sprite::create(kBoard);
  if (!board) return false;
  const engine::Vec2 at = layout::kBoardPositions[static_cast<size_t>(i)];
  board->setPosition(design_.point(at.x, at.y));
  board->setScale(scaleX, scaleY);

  const layout::PictureRange range = layout::kObjectPictures[static_cast<size_t>(i)];
  // Drawn once per board, so its objects look alike.
  const std::string picture = numbered("object_", draws::between(range.low, range.high));
  const int count = pairNumber_[i];
  for (const engine::Vec2& position : layout::objectPositions(count)) {
    auto object = engine::Sprite::create(picture);
    if (!object) return false;
    object->setPosition(position);
    object->setScale(layout::objectScale(count));
    objects_[i].push_back(object.get());
    board->addChild(std::move(object));
  }

  auto slot = engine::Sprite::create(numbered("pair_shadow", count));
  if (!slot) return false;
  slot->setPosition(layout::kNumeralSlot);
  // Hidden until makePair(), yet placed now, because hintMove() aims at this position.
  slot->setVisible(false);
  numeralSlots_[i] = slot.get();
  board->addChild(std::move(slot));

  boards_[i] = board.get();
  addChild(std::move(board));
  return true;
}

bool MakeCountPair::addPointingHand() {
  // Board 0 needs at least one object here, which numbers from 1 provide.
  engine::Sprite& object = *objects_[0].front();
  auto hand = hint_hand::create();
  if (!hand) return false;
  const engine::Size& size = object.getContentSize();
  hand->setPosition(size.width / 2, size.height / 2 - layout::kHandDrop);
  hand_ = hand.get();
  object.addChild(std::move(hand));
  return true;
}

bool MakeCountPair::addCharacter(int i) {
  const int number = pairNumber_[i];
  NumberCharacter character(number, *this);
  if (!character.loaded()) return false;
  engine::SkeletonNode& body = *character.body();
  body.setScale(layout::kCharacterScale * scaleX, layout::kCharacterScale * scaleY);
  // The ten carries a separate one, animated on its own, and takes its x from a table of its own.
  if (number == NumberCharacter::kTen) {
    if (!character.addOne(body, layout::kTensOne, 1.0f)) return false;
    character.one()->setAnimation(0, NumberCharacter::animationName(1, "rotate"), true);
  }
  // slotOrder_ counts from 1 and the layout arrays from 0: a 2 takes kBottomSlots[1].
  const auto slot = static_cast<size_t>(slotOrder_[i] - 1);
  const engine::Vec2 at = layout::kBottomSlots[slot];
  const float x = number == NumberCharacter::kTen ? layout::kTenSlotX[slot] : at.x;
  body.setPosition(design_.point(x, at.y));
  characters_[i] = character;
  return true;
}

// The target is an unseen box tagged with the number its board wants; onTouchMoved() and
// sendHome() compare that tag with the carried body's.
bool MakeCountPair::addDropTarget(int i) {
  auto target = engine::Sprite::create(kDropArea);
  if (!target) return false;
  const engine::Vec2 at = layout::kDropTargets[static_cast<size_t>(i)];
  target->setPosition(design_.point(at.x, at.y));
  target->setScale(scaleX, scaleY);
  target->setTag(pairNumber_[i]);
  target->setVisible(false);
  dropTargets_[i] = target.get();
  addChild(std::move(target));
  return true;
}

// Wakes the characters in turn, at 0, 0.5, 1.0 and 1.3 s.
void MakeCountPair::startOpening() {
  auto wake = [this] { return engine::CallFunc::create(this, [this] { DelayTask(2); }); };
  runAction(
      engine::Sequence::create(wake(), wait(0.5), wake(), wait(0.5), wake(), wait(0.3), wake()));
}

void MakeCountPair::DelayTask(int step) {
  switch (step) {
    case 2:
      // Raised before use, so 1 stands for characters_[0]. Calls beyond kBoards play nothing.
      ++rotateStartIndex_;
      if (rotateStartIndex_ <= kBoards) characters_[rotateStartIndex_ - 1].play("rotate", true);
      break;
    case 4:
      // After a return home dragIndex_ still names the character that was carried.
      characters_[dragIndex_].play("rotate", true);
      break;
    default:
      ActivityScene::DelayTask(step);
      break;
  }
}

bool MakeCountPair::isDragFinger() const { return touchId() == dragFinger_; }

void MakeCountPair::onTouchBegan(engine::Vec2 scenePoint) {
  // A second finger while one drags neither picks up another character nor takes this one over.
  if (isDragging_ != 1) pickUp(convertToNodeSpace(scenePoint));
  // Runs even while a character is carried, so another finger can go on counting.
  countObjects(scenePoint);
}

// Notes where the body stood, for sendHome(), and which finger holds it. Paired characters are
// passed over, as they are hidden but still in the array.
void MakeCountPair::pickUp(engine::Vec2 point) {
  for (int i = 0; i < kBoards; ++i) {
    const NumberCharacter& character = characters_[i];
    engine::SkeletonNode& body = *character.body();
    if (body.getTag() == kPaired || !character.touchBox().containsPoint(point)) continue;
    isDragging_ = 1;
    dragIndex_ = i;
    dragFinger_ = touchId();
    dragStartPosition_ = body.getPosition();
    character.play("close_eye", true);
  }
}

void MakeCountPair::countObjects(engine::Vec2 scenePoint) {
  for (int i = 0; i < kBoards; ++i) {
    const engine::Vec2 point = boards_[i]->convertToNodeSpace(scenePoint);
    for (engine::Sprite* object : objects_[i]) {
      if (object->getOpacity() != kUntakenOpacity || !object->getBoundingBox().containsPoint(point))
        continue;
      // The opacity marks an object as counted, so it counts once. On a board of 3 the numbers run
      // 1, 2, 3 in whatever order the objects are tapped.
      object->setOpacity(kCountedOpacity);
      spokenNumber_ = ++tapCount_[i];
      DelaySound(2);
      if (i == 0 && hand_) hand_->setVisible(false);
    }
  }
}

void MakeCountPair::onTouchMoved(engine::Vec2 scenePoint) {
  if (isDragging_ != 1 || !isDragFinger()) return;
  engine::SkeletonNode& body = *characters_[dragIndex_].body();
  body.setPosition(convertToNodeSpace(scenePoint));
  for (int i = 0; i < kBoards; ++i) {
    // Pairing happens during the move, with no need to let go. A board with another number is
    // passed over here and judged at release.
    if (body.getTag() == dropTargets_[i]->getTag() &&
        body.getBoundingBox().intersectsRect(dropTargets_[i]->getBoundingBox())) {
      makePair(i);
    }
  }
}

void MakeCountPair::makePair(int board) {
  engine::SkeletonNode& body = *characters_[dragIndex_].body();
  reportAnswer(body.getTag(), true);
  // Closing the drag here keeps the finger's later lift from reaching sendHome().
  isDragging_ = 0;
  body.setVisible(false);
  engine::Sprite& slot = *numeralSlots_[board];
  slot.setVisible(true);
  slot.setTexture(numbered("pair_no", body.getTag()));
  spokenNumber_ = body.getTag();
  const engine::Size& size = slot.getContentSize();
  DelayParticle(1, &slot, {size.width / 2, size.height / 2});
  // Comes after the report, the picture and the spoken number, which still need the number in the
  // tag.
  body.setTag(kPaired);
  runAction(engine::Sequence::create(wait(kSayPairSeconds),
                                     engine::CallFunc::create(this, [this] { DelaySound(2); })));
  if (++matchedCount_ == kBoards) {
    TouchStatus(false);
    runAction(engine::Sequence::create(wait(kTaskEndSeconds),
                                       engine::CallFunc::create(this, [this] { DelayTask(3); })));
  }
}

std::optional<HintMove> MakeCountPair::hintMove() const {
  // The character last carried if it is still to pair, else the first one still to pair.
  std::optional<int> chosen;
  for (int i = 0; i < kBoards; ++i) {
    if (characters_[i].body()->getTag() == kPaired) continue;
    // The first unpaired index is taken, then replaced if the carried one is met: with 0 and 1
    // open and dragIndex_ 1, chosen goes from 0 to 1.
    if (!chosen || i == dragIndex_) chosen = i;
  }
  if (!chosen) return std::nullopt;
  const NumberCharacter& character = characters_[*chosen];
  for (int board = 0; board < kBoards; ++board) {
    if (dropTargets_[board]->getTag() != character.body()->getTag()) continue;
    // To the board's empty numeral, where the pair will show.
    const engine::Vec2 slot = numeralSlots_[board]->getPosition();
    const engine::Rect box = character.touchBox();
    // The slot's position is in its board's space, so it goes through world space into this
    // node's, where the touch box already is.
    return HintMove{{box.getMidX(), box.getMidY()},
                    convertToNodeSpace(boards_[board]->convertToWorldSpace(slot))};
  }
  return std::nullopt;
}

// Keeps the opening hand from showing beside the hint's own.
void MakeCountPair::onHintShown() {
  if (hand_) hand_->setVisible(false);
}

void MakeCountPair::onTouchEnded(engine::Vec2) {
  if (isDragging_ != 1 || !isDragFinger()) return;
  sendHome();
}

void MakeCountPair::sendHome() {
  isDragging_ = 0;
  TouchStatus(false);
  sound::playEffect(kReturnSound);
  engine::SkeletonNode& body = *characters_[dragIndex_].body();
  // Judged where the character was let go, before the move home begins. The report carries the
  // board's number: a 3 left on the board of 5 reports 5 as wrong. Let go over no board, it
  // returns without a wrong answer.
  for (engine::Sprite* target : dropTargets_) {
    if (target->getTag() != body.getTag() &&
        body.getBoundingBox().intersectsRect(target->getBoundingBox())) {
      reportAnswer(target->getTag(), false);
      feedback::WrongSound();
    }
  }
  // Touches stay off for the half-second flight, and step 4 comes before they return, because a
  // new pick-up would change dragIndex_.
  body.runAction(
      engine::Sequence::create(engine::MoveTo::create(kReturnSeconds, dragStartPosition_),
                               engine::CallFunc::create(this, [this] { DelayTask(4); }),
                               engine::CallFunc::create(this, [this] { TouchStatus(true); })));
}

}  // namespace game
