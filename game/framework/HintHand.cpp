#include "game/framework/HintHand.h"

#include "engine/actions/Animate.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/RepeatActions.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Animation.h"

namespace game::hint_hand {

engine::RefPtr<engine::Sprite> create() {
  auto hand = engine::Sprite::create(kPicture);
  auto frames = engine::Animation::createWithFiles({kPressedPicture, kPicture}, kFrameSeconds);
  if (!hand || !frames) return nullptr;
  hand->runAction(engine::RepeatForever::create(engine::Animate::create(frames)));
  return hand;
}

void showMove(engine::Node& parent, engine::Vec2 from, engine::Vec2 to, float scale, int depth) {
  auto hand = create();
  if (!hand) return;
  const engine::Size size = hand->getContentSize();
  hand->setAnchorPoint({kFingertip.x / size.width, kFingertip.y / size.height});
  hand->setPosition(from);
  hand->setScale(scale);
  hand->setOpacity(0);
  hand->runAction(engine::Sequence::create(
      engine::FadeIn::create(kFadeSeconds), engine::DelayTime::create(kHoldSeconds),
      engine::EaseInOut::create(engine::MoveTo::create(kMoveSeconds, to), 2),
      engine::DelayTime::create(kPressSeconds), engine::FadeOut::create(kFadeSeconds),
      engine::RemoveSelf::create()));
  parent.addChild(std::move(hand), depth);
}

}  // namespace game::hint_hand
