/*
 * Builds a row of five numbered boards with some characters hidden, streams floating characters
 * past and lets one finger at a time drag one onto a gap. addSprites() builds the scene and starts
 * a timer whose sends append to floatingNumbers_; the touch methods work on the entry at
 * ToolIndex_, which is -1 while nothing is held. onTouchMoved() hands a match to fillGap(), and
 * onTouchEnded() hands a miss to drop(). DelayTask() is the step switch that delayed actions call
 * back into. Node tags and opacities carry the state that matching, dropping and the hint all
 * read.
 */
#include "game/games/CompletePattern.h"

#include <algorithm>
#include <string>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Create.h"
#include "engine/scene/SkeletonNode.h"
#include "game/framework/Feedback.h"
#include "game/framework/Wait.h"
#include "game/games/RandomDraws.h"
#include "game/shell/GrownUpSettings.h"
#include "game/shell/Sound.h"

namespace game {

namespace {

namespace layout = pattern_layout;

constexpr const char* kBoard = "pattern_board.png";
constexpr const char* kGapArea = "detectDiff.png";
constexpr const char* kSendTimer = "NumberGenerate";
constexpr double kTaskEndSeconds = 2.0;
constexpr double kFlipSeconds = 2.2;
constexpr double kSpinSeconds = 0.5;
constexpr double kFallSeconds = 1.0;
// Wrong characters avoid the numbers of this many gap-order entries, gaps or not.
constexpr int kAvoidedEntries = 3;

size_t slot(int board) { return static_cast<size_t>(board - 1); }

}  // namespace

engine::RefPtr<CompletePattern> CompletePattern::create() {
  return engine::create<CompletePattern>();
}

engine::RefPtr<engine::Scene> CompletePattern::createScene() {
  return engine::Scene::createWith(create());
}

bool CompletePattern::init() { return initActivity(activities::kCompletePattern); }

void CompletePattern::generatehideNumber(int range) { draws::distinct(hideOrder_, 0, 1, range); }

// The draws share one random source, so moving one changes what the later ones get. The targets
// must exist before the hiding loop tags them, and the gap order and count before the first send
// reads them. With a range of 10 the first number is at most 10 - 5 + 1 = 6.
bool CompletePattern::addSprites() {
  // Five consecutive numbers inside the range: in 1-5 that is always 1 to 5, and the gaps vary.
  startNumber_ = draws::between(1, grownups::numberRange() - kBoards + 1);
  for (int board = 1; board <= kBoards; ++board) {
    if (!addBoard(board)) return false;
  }
  startOpening();
  PlayRandomAnimation();
  for (int board = 1; board <= kBoards; ++board) {
    if (!addGapTarget(board)) return false;
  }
  generatehideNumber(kBoards);
  hideCount_ = 2 + draws::between(0, 1);
  for (int gap = 1; gap <= hideCount_; ++gap) {
    const int board = gapBoard(gap);
    characters_[slot(board)].body()->setVisible(false);
    gapTargets_[slot(board)]->setTag(patternNumber(board));
  }
  NumberGenerate();
  schedule([this](float) { NumberGenerate(); }, static_cast<float>(kSendSeconds), kSendTimer);
  return true;
}

bool CompletePattern::addBoard(int board) {
  auto sprite = engine::Sprite::create(kBoard);
  if (!sprite) return false;
  const engine::Vec2 at = layout::kBoardPositions[slot(board)];
  sprite->setPosition(design_.point(at.x, at.y));
  sprite->setScale(scaleX, scaleY);

  const int number = startNumber_ + board - 1;
  NumberCharacter character(number, *sprite);
  if (!character.loaded()) return false;
  engine::SkeletonNode& body = *character.body();
  // The ten also gets a separate 1 on its body, hence its own scale and place. That 1 plays
  // close_eye at once, while startOpening() starts the body's later.
  const bool ten = number == NumberCharacter::kTen;
  body.setScale(ten ? layout::kTenBoardScale : layout::kBoardCharacterScale);
  if (ten) {
    body.setPosition(layout::kTenOnBoard);
    if (!character.addOne(body, layout::kTensOne, 1.0f)) return false;
    character.one()->setAnimation(0, NumberCharacter::animationName(1, "close_eye"), true);
  } else {
    body.setPosition(layout::kCharacterOnBoard);
  }
  patternNumber_[slot(board)] = number;
  characters_[slot(board)] = character;
  boards_[slot(board)] = sprite.get();
  addChild(std::move(sprite));
  return true;
}

// A target stays invisible and serves through its bounding box, tag and opacity. The opacity is
// not set here, so a new target counts as open only because a sprite starts at kOpen.
bool CompletePattern::addGapTarget(int board) {
  auto target = engine::Sprite::create(kGapArea);
  if (!target) return false;
  const engine::Vec2 at = layout::kGapTargets[slot(board)];
  target->setPosition(design_.point(at.x, at.y));
  target->setScale(scaleX, scaleY);
  target->setTag(kNoGap);
  target->setVisible(false);
  gapTargets_[slot(board)] = target.get();
  addChild(std::move(target));
  return true;
}

// Five wakes at 0, 0.5, 1.0, 1.3 and 2.0 s, one for each board. They carry no board number: step 2
// counts them in closeEyeStartIndex_, so fewer wakes than kBoards would leave the last boards
// unwoken.
void CompletePattern::startOpening() {
  auto wake = [this] { return engine::CallFunc::create(this, [this] { DelayTask(2); }); };
  runAction(engine::Sequence::create(wake(), wait(0.5), wake(), wait(0.5), wake(), wait(0.3),
                                     wake(), wait(0.7), wake()));
}

void CompletePattern::DelayTask(int step) {
  switch (step) {
    case 2:
      ++closeEyeStartIndex_;
      if (closeEyeStartIndex_ <= kBoards)
        characters_[slot(closeEyeStartIndex_)].play("close_eye", true);
      break;
    case 4: {
      flipIndex_ = draws::between(1, kBoards);
      const NumberCharacter& character = characters_[slot(flipIndex_)];
      if (!character.body()->isVisible()) {
        PlayRandomAnimation();  // a new pick at once, and the 5 s from now
        break;
      }
      character.play("flip", false);
      // Step 5 reads flipIndex_ when it runs, so no other flip may be picked until this one's 2.2
      // s and its board's rest are over.
      runAction(engine::Sequence::create(wait(kFlipSeconds),
                                         wait(layout::kFlipRestSeconds[slot(flipIndex_)]),
                                         engine::CallFunc::create(this, [this] { DelayTask(5); })));
      break;
    }
    case 5:
      characters_[slot(flipIndex_)].play("close_eye", true);
      break;
    default:
      ActivityScene::DelayTask(step);
      break;
  }
}

void CompletePattern::NumberGenerate() {
  if (generateToggle_ == 0) {
    generateToggle_ = 1;
    GenerateWrongNumber();
  } else {
    generateToggle_ = 0;
    GenerateRightNumber();
  }
}

void CompletePattern::GenerateWrongNumber() {
  // The loop below ends because at most three numbers are excluded and the range has at least
  // five: in 1-5, with boards 2, 4 and 5 leading the gap order, 1 and 3 remain. With only two
  // gaps, the third entry keeps out a number that is shown.
  auto isAvoided = [this](int number) {
    for (int entry = 1; entry <= kAvoidedEntries; ++entry) {
      if (patternNumber(gapBoard(entry)) == number) return true;
    }
    return false;
  };
  // The 10 is never a wrong one in the full range; in 1-5 the wrong ones are the shown numbers.
  const int highest = std::min(kHighestNumber - 1, grownups::numberRange());
  int number = draws::between(1, highest);
  while (isAvoided(number)) number = draws::between(1, highest);
  sendFloating(number, kWrongTag, layout::kWrongFloatY);
}

// Takes the gaps in turn, so three gaps give entries 1, 2, 3, 1. Filled gaps keep their turn, and
// their characters then find no open target. hideCount_ must be set first, since it is the
// divisor.
void CompletePattern::GenerateRightNumber() {
  const int number = patternNumber(gapBoard(rightCycle_ + 1));
  rightCycle_ = (rightCycle_ + 1) % hideCount_;
  sendFloating(number, number, layout::kRightFloatY);
}

void CompletePattern::sendFloating(int number, int tag, float y) {
  NumberCharacter character(number, *this);
  if (!character.loaded()) return;
  engine::SkeletonNode& body = *character.body();
  if (number == NumberCharacter::kTen && !character.addOne(body, layout::kTensOne, 1.0f)) return;
  body.setTag(tag);
  body.setPosition(design_.point(layout::kFloatStartX, y));
  body.setScale(layout::kFloatScale * scaleX, layout::kFloatScale * scaleY);
  character.play("laugh_jump2", true);
  body.runAction(engine::Sequence::create(
      engine::MoveTo::create(layout::kFloatSeconds, design_.point(layout::kFloatEndX, y)),
      removalOf(body)));
  floatingNumbers_.push_back(character);
}

engine::RefPtr<engine::CallFunc> CompletePattern::removalOf(engine::SkeletonNode& body) {
  // The body is looked up when the move ends, because removals in the meantime may have shifted
  // its index.
  return engine::CallFunc::create(this, [this, gone = &body] {
    const auto found =
        std::find_if(floatingNumbers_.begin(), floatingNumbers_.end(),
                     [gone](const NumberCharacter& floating) { return floating.body() == gone; });
    if (found == floatingNumbers_.end()) return;
    const int index = static_cast<int>(found - floatingNumbers_.begin());
    // Holding entry 3 while entry 1 leaves makes the held one entry 2. The held entry itself does
    // not come here, as its pick-up stopped the action that would remove it.
    if (ToolIndex_ > index) --ToolIndex_;
    gone->removeFromParent();
    floatingNumbers_.erase(found);
  });
}

void CompletePattern::onTouchBegan(engine::Vec2 scenePoint) {
  if (ToolIndex_ != -1) return;
  const engine::Vec2 point = convertToNodeSpace(scenePoint);
  for (size_t i = 0; i < floatingNumbers_.size(); ++i) {
    const NumberCharacter& character = floatingNumbers_[i];
    engine::SkeletonNode& body = *character.body();
    // kUsed and kNoGap are both 99, so a used character in hand would match a board without a gap.
    if (body.getTag() == kUsed || !character.touchBox().containsPoint(point)) continue;
    sound::playEffect(kPickUpSound);
    // Cancels the drift or the fall together with the removal at its end, which would otherwise
    // take the character out of the child's hand.
    body.stopAllActions();
    ToolIndex_ = static_cast<int>(i);
    dragFinger_ = touchId();
    return;
  }
}

void CompletePattern::onTouchMoved(engine::Vec2 scenePoint) {
  if (ToolIndex_ == -1 || touchId() != dragFinger_) return;
  engine::SkeletonNode& body = *held().body();
  body.setPosition(convertToNodeSpace(scenePoint));
  for (int board = 1; board <= kBoards; ++board) {
    const engine::Sprite& target = *gapTargets_[slot(board)];
    if (target.getOpacity() == kOpen && body.getTag() == target.getTag() &&
        body.getBoundingBox().intersectsRect(target.getBoundingBox())) {
      fillGap(board);
      // fillGap() resets ToolIndex_, so held() is invalid after it and the loop must not go on.
      return;
    }
  }
}

void CompletePattern::fillGap(int board) {
  // An answer listener such as Guide stops its own voice on the report, so the number is spoken
  // after it.
  reportAnswer(patternNumber(board), true);
  gapTargets_[slot(board)]->setOpacity(kFilled);
  sound::playEffect(kFillSound);
  engine::SkeletonNode& body = *held().body();
  body.setVisible(false);
  characters_[slot(board)].body()->setVisible(true);
  const engine::Vec2 at = layout::kBoardPositions[slot(board)];
  DelayParticle(1, this, design_.point(at.x, at.y));
  feedback::speakNumber(body.getTag());
  // Set only after the tag has served as the number to speak. The character is hidden, not
  // removed: its removal was cancelled at pick-up, so it stays in floatingNumbers_.
  body.setTag(kUsed);
  if (++filledCount_ == hideCount_) {
    unschedule(kSendTimer);
    TouchStatus(false);
    runAction(engine::Sequence::create(wait(kTaskEndSeconds),
                                       engine::CallFunc::create(this, [this] { DelayTask(3); })));
  }
  ToolIndex_ = -1;
}

std::optional<HintMove> CompletePattern::hintMove() const {
  const engine::Sprite* gap = nullptr;
  for (const engine::Sprite* target : gapTargets_) {
    if (target->getTag() != kNoGap && target->getOpacity() == kOpen) {
      gap = target;
      break;
    }
  }
  if (!gap) return std::nullopt;
  // The first right character on the screen for any open gap, carried to its own gap.
  const engine::Rect screen{{0, 0}, visibleSize_};
  for (size_t i = 0; i < floatingNumbers_.size(); ++i) {
    const engine::SkeletonNode& body = *floatingNumbers_[i].body();
    if (static_cast<int>(i) == ToolIndex_ || body.getTag() == kUsed || body.getTag() == kWrongTag ||
        !screen.containsPoint(body.getPosition()))
      continue;
    for (const engine::Sprite* target : gapTargets_) {
      if (target->getOpacity() != kOpen || target->getTag() != body.getTag()) continue;
      const engine::Rect box = floatingNumbers_[i].touchBox();
      // The whole path's width in layer units divided by its travel time gives the distance a
      // second, negative for a move to the left.
      const float drift = (layout::kFloatEndX - layout::kFloatStartX) * scaleX /
                          static_cast<float>(layout::kFloatSeconds);
      return HintMove{{box.getMidX(), box.getMidY()}, target->getPosition(), {drift, 0}};
    }
  }
  return HintMove{gap->getPosition(), gap->getPosition()};
}

void CompletePattern::onTouchEnded(engine::Vec2) {
  if (ToolIndex_ == -1 || touchId() != dragFinger_) return;
  // drop() reads held(), so ToolIndex_ is cleared only after it.
  drop();
  ToolIndex_ = -1;
}

void CompletePattern::drop() {
  sound::playEffect(kDropSound);
  engine::SkeletonNode& body = *held().body();
  for (const engine::Sprite* target : gapTargets_) {
    // A wrong character's tag of 100 equals no target's, so each board it covers counts here. Over
    // empty space nothing matches, and the character just falls.
    if (target->getTag() != body.getTag() &&
        body.getBoundingBox().intersectsRect(target->getBoundingBox())) {
      // Only an open gap asks a question; the other boards already show their numbers.
      if (target->getTag() != kNoGap && target->getOpacity() == kOpen)
        reportAnswer(target->getTag(), false);
      feedback::WrongSound();
    }
  }
  const engine::Vec2 bottom{body.getPositionX(), design_.point(0, layout::kFallY).y};
  // The spawn lasts as long as its longer part, the 1 s fall, so the character turns once in the
  // first half and is removed only at the bottom.
  body.runAction(
      engine::Sequence::create(engine::Spawn::create(engine::RotateBy::create(kSpinSeconds, 360),
                                                     engine::MoveTo::create(kFallSeconds, bottom)),
                               removalOf(body)));
}

}  // namespace game
