/*
 * Builds a cover of still and looping pictures with a progress bar on top, stacked in the order
 * they are added. Nothing here advances the bar: its pointer is kept for the owner, who sets the
 * percentage. init fails only when the base layer does.
 */
#include "game/screens/LoadingLayer.h"

#include "engine/actions/RepeatActions.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/scene/Sprite.h"
#include "game/screens/ScreenMotion.h"

namespace game {

namespace {
constexpr float kRaysTurnSeconds = 5;
constexpr float kTitleStepSeconds = 0.5f;
const engine::Vec2 kBarInBack{243, 23};  // in the bar back's own pixels
}  // namespace

engine::RefPtr<LoadingLayer> LoadingLayer::create(const DesignSpace& design) {
  return engine::create<LoadingLayer>(design);
}

bool LoadingLayer::init(const DesignSpace& design) {
  if (!Layer::init()) return false;
  const float uniform = design.uniformScale;
  // Every piece is a picture only: one that cannot be loaded is left out (the sprite logs it).
  if (auto background = engine::Sprite::create("loading_bg.png")) {
    background->setPosition(design.centre());
    background->setScale(design.scaleX, design.scaleY);
    addChild(background);
  }
  if (auto rays = engine::Sprite::create("loading_rays.png")) {
    rays->setPosition(design.point(525, 468));
    rays->setScale(uniform);
    rays->runAction(motion::spinForever(kRaysTurnSeconds));
    addChild(rays);
  }
  if (auto title = engine::Sprite::create("loading_title.png")) {
    title->setPosition(design.point(525, 468));
    title->setScale(uniform);
    // The two values after the time are width and height, so the title squashes to 95 % in height,
    // then in width, then returns to full size: 1.5 s a round.
    title->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(kTitleStepSeconds, uniform, 0.95f * uniform),
        engine::ScaleTo::create(kTitleStepSeconds, 0.95f * uniform, uniform),
        engine::ScaleTo::create(kTitleStepSeconds, uniform))));
    addChild(title);
  }
  auto back = engine::Sprite::create("loading_bar_back.png");
  auto bar = engine::ProgressBar::create(engine::Sprite::create("loading_inside.png"));
  // The back and the fill come together or not at all; without them bar_ stays null and init still
  // succeeds.
  if (!back || !bar) return true;
  back->setPosition(design.point(512, 145));
  back->setScale(uniform);
  addChild(back);
  // Only the width follows the percentage, and it grows from the left edge because the midpoint's
  // x is 0.
  bar->setBarChangeRate({1, 0});
  bar->setMidpoint({0, 1});
  bar->setPercentage(0);
  bar->setPosition(kBarInBack);
  bar_ = bar.get();
  back->addChild(bar);
  return true;
}

}  // namespace game
