#pragma once
// Plays an Animation on a Sprite: the first frame at once, then each next frame after the delay,
// for the animation's loops. It ends on the last frame, or on the sprite's own picture when the
// animation restores it. On a node that is not a sprite it only takes its time.
#include "engine/core/ActionInterval.h"
#include "engine/base/Rect.h"
#include "engine/render/Texture.h"
#include "engine/scene/Animation.h"

namespace engine {

class Sprite;

class Animate : public ActionInterval {
 public:
  // Null when animation is null.
  static RefPtr<Animate> create(RefPtr<Animation> animation);
  void startWithTarget(Node* target) override;
  void update(float progress) override;
  void stop() override;

 private:
  explicit Animate(RefPtr<Animation> animation);

  RefPtr<Animation> animation_;
  Sprite* sprite_ = nullptr;  // the target, when it is a sprite
  RefPtr<Texture> original_;
  Rect originalRect_;
  long current_ = -1;  // the step shown, counted over all loops; -1 before the first
};

}  // namespace engine
