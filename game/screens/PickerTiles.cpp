/*
 * Adds the small pictures of the picker's tiles and keeps them moving without any outside call.
 * init loads every piece first and starts the motion last, because the loops use the stored
 * pointers without checks. Cards and rings run on endless actions, three tiles are restarted by
 * timers, and the dots tile keeps itself going: DelayTask 3 and 4 call each other when their
 * actions end.
 */
#include "game/screens/PickerTiles.h"

#include <string>

#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/RepeatActions.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/base/Random.h"
#include "engine/scene/Animation.h"
#include "game/framework/Wait.h"

namespace game {

namespace {

constexpr const char* kCardBack = "BT_select3_1.png";
constexpr const char* kCardFace = "BT_select3_3.png";
constexpr float kTurnSeconds = 0.3f;
constexpr float kDotsFrameSeconds = 0.2f;
constexpr int kDotsFrames = 5;

const engine::Vec2 kCards[PickerTiles::kCardCount] = {
    {756, 630}, {840, 630}, {756, 564}, {840, 564}};
// Indices into kCards: two cards on one diagonal turn, the other two stay still.
constexpr int kTurningCards[2] = {1, 2};  // (840, 630) and (756, 564)
const engine::Vec2 kRings[PickerTiles::kRingCount] = {{160, 393}, {270, 393}};
const engine::Vec2 kPatternStart{574, 321}, kPatternGap{506, 383};
const engine::Vec2 kPairStarts[PickerTiles::kPairPieceCount] = {{230, 615}, {230, 557}};
const engine::Vec2 kPairTargets[PickerTiles::kPairPieceCount] = {{159, 606}, {296, 606}};
const engine::Vec2 kDots{794, 366};

}  // namespace

engine::RefPtr<PickerTiles> PickerTiles::create(const DesignSpace& design) {
  return engine::create<PickerTiles>(design);
}

bool PickerTiles::init(const DesignSpace& design) {
  if (!Node::init()) return false;
  design_ = design;
  if (!addMemoryCards() || !addRings() || !addCountingPieces() || !addPatternPiece() ||
      !addPairPieces() || !addDotsPieces()) {
    return false;
  }
  startLoops();
  return true;
}

// Gives back a borrowed pointer, null when the picture could not be loaded; the node owns the
// piece as its child. The separate width and height scales match the picker's background, so the
// pieces stay in line with the art.
engine::Sprite* PickerTiles::addPiece(const std::string& picture, float x, float y) {
  auto piece = engine::Sprite::create(picture);
  if (!piece) return nullptr;
  piece->setPosition(design_.point(x, y));
  piece->setScale(design_.scaleX, design_.scaleY);
  addChild(piece);
  return piece.get();
}

bool PickerTiles::addMemoryCards() {
  for (int i = 0; i < kCardCount; ++i) {
    cards_[i] = addPiece(kCardBack, kCards[i].x, kCards[i].y);
    if (!cards_[i]) return false;
  }
  return true;
}

bool PickerTiles::addRings() {
  for (int i = 0; i < kRingCount; ++i) {
    circles_[i] = addPiece("BT_circle.png", kRings[i].x, kRings[i].y);
    if (!circles_[i]) return false;
    // Replaces the full scale set by addPiece: 0.8 is the small end of the swell that startLoops
    // runs.
    circles_[i]->setScale(0.8f * design_.scaleX, 0.8f * design_.scaleY);
  }
  return true;
}

bool PickerTiles::addCountingPieces() {
  countingPieces_[0] = addPiece("BT_select2_1.png", 438, 630);
  countingPieces_[1] = addPiece("BT_select2_1.png", 557, 630);
  countingPieces_[2] = addPiece("BT_select2_2.png", 510, 568);
  if (!countingPieces_[0] || !countingPieces_[1] || !countingPieces_[2]) return false;
  countingPieces_[2]->setOpacity(0);
  return true;
}

bool PickerTiles::addPatternPiece() {
  patternPiece_ = addPiece("BT_select5_1.png", kPatternStart.x, kPatternStart.y);
  return patternPiece_ != nullptr;
}

bool PickerTiles::addPairPieces() {
  for (int i = 0; i < kPairPieceCount; ++i) {
    pairPieces_[i] = addPiece("BT_select1_" + std::to_string(i + 1) + ".png", kPairStarts[i].x,
                              kPairStarts[i].y);
    if (!pairPieces_[i]) return false;
  }
  return true;
}

bool PickerTiles::addDotsPieces() {
  dotsPieces_[0] = addPiece("BT_select6_1.png", kDots.x, kDots.y);
  dotsPieces_[1] = addPiece("BT_select6_5.png", kDots.x, kDots.y);
  if (!dotsPieces_[0] || !dotsPieces_[1]) return false;
  dotsPieces_[1]->setOpacity(0);
  return true;
}

void PickerTiles::startLoops() {
  // The swap call of both turning cards is the same; each card's loop makes it at the same moment.
  const auto turn = [] {
    // The turn ends at 180 degrees and snaps back to 0 in no time. RotateTo aims at an absolute
    // angle, so without the snap the next turn would have nothing left to turn.
    return engine::Sequence::create(engine::RotateTo::create(kTurnSeconds, 0, 180),
                                    engine::RotateTo::create(0, 0, 0));
  };
  for (int index : kTurningCards) {
    // One round is 2 + 0.3 + 2 + 0.3 = 4.6 s, and the picture changes at the end of each turn.
    cards_[index]->runAction(engine::RepeatForever::create(engine::Sequence::create(
        wait(2), turn(), engine::CallFunc::create(this, [this] { DelayTask(1); }), wait(2), turn(),
        engine::CallFunc::create(this, [this] { DelayTask(2); }))));
  }
  for (engine::Sprite* ring : circles_) {
    // The ring shrinks back to 0.8 only after the fade has hidden it, so the shrinking is not
    // seen. 0.3 + 2 + 1.5 makes 3.8 s a round.
    ring->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::FadeTo::create(0, 255),
        engine::ScaleTo::create(0.3, design_.scaleX, design_.scaleY), engine::FadeTo::create(2, 0),
        engine::ScaleTo::create(0, 0.8f * design_.scaleX, 0.8f * design_.scaleY), wait(1.5))));
  }
  Level3Action();
  Level4Action();
  Level5Action();
  // Each timer has to be longer than the actions it starts, or two runs would pull on the same
  // piece: 3 s of action against 4, 4.5 against 5 and 4 against 5.
  schedule([this](float) { Level3Action(); }, kLevel3Seconds, "Level3Action");
  schedule([this](float) { Level4Action(); }, kLevel45Seconds, "Level4Action");
  schedule([this](float) { Level5Action(); }, kLevel45Seconds, "Level5Action");
  DelayTask(3);
}

void PickerTiles::DelayTask(int step) {
  switch (step) {
    case 1:
    case 2:
      for (int index : kTurningCards) cards_[index]->setTexture(step == 1 ? kCardFace : kCardBack);
      break;
    case 3: {
      std::vector<std::string> frames;
      for (int i = 1; i <= kDotsFrames; ++i)
        frames.push_back("BT_select6_" + std::to_string(i) + ".png");
      auto animate =
          engine::Animate::create(engine::Animation::createWithFiles(frames, kDotsFrameSeconds));
      // Without the animation the chain ends here: the tile stays as it is and step 4 is not
      // reached.
      if (!animate) return;
      dotsPieces_[0]->runAction(engine::Sequence::create(
          animate, engine::CallFunc::create(this, [this] { DelayTask(4); })));
      break;
    }
    case 4:
      // The finished numeral takes 1 + 2 + 0.3 = 3.3 s and the drawing below 3.5 s, so the numeral
      // is gone 0.2 s before step 3 draws again.
      dotsPieces_[1]->runAction(engine::Sequence::create(engine::FadeIn::create(1), wait(2),
                                                         engine::FadeOut::create(0.3)));
      dotsPieces_[0]->runAction(engine::Sequence::create(
          engine::FadeOut::create(1), wait(2), engine::FadeIn::create(0.3), wait(0.2),
          engine::CallFunc::create(this, [this] { DelayTask(3); })));
      break;
    default:
      break;
  }
}

void PickerTiles::Level3Action() {
  const float sx = design_.scaleX, sy = design_.scaleY;
  // Both pieces go back to 0 so they can grow afresh each round; the second waits 0.5 s and starts
  // as the first is done. The third piece fades out meanwhile and is fully back at 3 s.
  countingPieces_[0]->setScale(0);
  countingPieces_[1]->setScale(0);
  countingPieces_[0]->runAction(engine::ScaleTo::create(0.5, sx, sy));
  countingPieces_[1]->runAction(
      engine::Sequence::create(wait(0.5), engine::ScaleTo::create(0.5, sx, sy)));
  countingPieces_[2]->runAction(
      engine::Sequence::create(engine::FadeOut::create(0.5), wait(0.5), engine::FadeIn::create(2)));
}

void PickerTiles::Level4Action() {
  // Place puts the piece back while it is faded out, so the jump is not seen and the next run
  // starts from kPatternStart.
  patternPiece_->runAction(engine::Sequence::create(
      engine::MoveTo::create(1, design_.point(kPatternGap.x, kPatternGap.y)), wait(2),
      engine::FadeOut::create(1),
      engine::Place::create(design_.point(kPatternStart.x, kPatternStart.y)),
      engine::FadeIn::create(0.5)));
}

void PickerTiles::Level5Action() {
  // The remainder is 0 or 1, and the same index picks the piece, its target and its start. One
  // piece may be chosen twice running; it is home after 4 s, before the next call at 5 s.
  const int which = static_cast<int>(engine::Random::shared().next() % kPairPieceCount);
  pairPieces_[which]->runAction(engine::Sequence::create(
      engine::MoveTo::create(0.5, design_.point(kPairTargets[which].x, kPairTargets[which].y)),
      wait(2), engine::FadeOut::create(1),
      engine::Place::create(design_.point(kPairStarts[which].x, kPairStarts[which].y)),
      engine::FadeIn::create(0.5)));
}

}  // namespace game
