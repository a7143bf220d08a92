/*
 * Makes the pressing hand and sends it once along a hint's move. Two actions run side by side on
 * the sprite: the endless picture swap from create and the timeline from showMove, whose last step
 * removes the hand and so ends both.
 */
#include "game/framework/HintHand.h"

#include "engine/actions/Animate.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/RepeatActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/scene/Animation.h"

namespace game::hint_hand {

engine::RefPtr<engine::Sprite> create() {
  auto hand = engine::Sprite::create(kPicture);
  auto frames = engine::Animation::createWithFiles({kPressedPicture, kPicture}, kFrameSeconds);
  if (!hand || !frames) return nullptr;
  hand->runAction(engine::RepeatForever::create(engine::Animate::create(frames)));
  return hand;
}

void showMove(engine::Node& parent, const HintMove& move, float scale, int depth) {
  auto hand = create();
  if (!hand) return;
  const engine::Size size = hand->getContentSize();
  // Anchors the sprite at the fingertip, so the position and the moves below steer the finger and
  // not the picture's middle.
  hand->setAnchorPoint({kFingertip.x / size.width, kFingertip.y / size.height});
  hand->setPosition(move.from);
  hand->setScale(scale);
  hand->setOpacity(0);
  // The two MoveBy steps ride along for 0.55 s, so a drift of 100 a second carries the hand 55.
  // MoveTo is absolute and ends on move.to all the same.
  hand->runAction(engine::Sequence::create(
      engine::Spawn::create(engine::FadeIn::create(kFadeSeconds),
                            engine::MoveBy::create(kFadeSeconds, move.drift * kFadeSeconds)),
      engine::MoveBy::create(kHoldSeconds, move.drift * kHoldSeconds),
      engine::EaseInOut::create(engine::MoveTo::create(kMoveSeconds, move.to), 2),
      engine::DelayTime::create(kPressSeconds), engine::FadeOut::create(kFadeSeconds),
      engine::RemoveSelf::create()));
  parent.addChild(std::move(hand), depth);
}

}  // namespace game::hint_hand
