/*
 * Maps progress to a step counted over all loops and touches the sprite only when that step
 * changes. Starting saves the sprite's picture, which stop() may put back before it drops its
 * references.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Sprite.h"

namespace engine {

RefPtr<Animate> Animate::create(RefPtr<Animation> animation) {
  if (!animation) return nullptr;
  return RefPtr<Animate>(new Animate(std::move(animation)));
}

// The base is built before animation_, so the duration is read before the move empties the
// pointer.
Animate::Animate(RefPtr<Animation> animation)
    : ActionInterval(animation->getDuration()), animation_(std::move(animation)) {}

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  sprite_ = dynamic_cast<Sprite*>(target);
  current_ = -1;
  if (sprite_) {
    original_ = sprite_->getTexture();
    originalRect_ = sprite_->getTextureRect();
  }
}

void Animate::update(float progress) {
  if (!sprite_ || !target_) return;
  const auto& frames = animation_->getFrames();
  // With 4 frames and 2 loops there are 8 steps: progress 0.5 gives step 4, frame 0 again, and
  // progress 1 is clamped to step 7.
  const long steps = static_cast<long>(frames.size() * animation_->getLoops());
  // The small bias keeps a frame boundary reached exactly from rounding down to the frame before.
  const long step =
      std::clamp(static_cast<long>(std::floor(progress * steps + 1e-4)), 0L, steps - 1);
  if (step == current_) return;
  current_ = step;
  sprite_->setTexture(frames[static_cast<size_t>(step) % frames.size()]);
}

void Animate::stop() {
  if (sprite_ && target_ && animation_->getRestoreOriginalFrame() && original_)
    sprite_->setTexture(original_, originalRect_);
  sprite_ = nullptr;
  original_ = nullptr;
  ActionInterval::stop();
}

}  // namespace engine
