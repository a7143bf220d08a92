#pragma once
// A bar that shows part of a picture, for loading bars and hint meters.
//
// The shown part grows from the midpoint (a point of the picture, (0, 0) its bottom left and
// (1, 1) its top right) as the percentage rises. The bar change rate says which axes grow: 1 for
// an axis that follows the percentage, 0 for one that always shows in full. So rate (1, 0) with
// midpoint (0, y) fills from left to right, and rate (0, 1) with midpoint (x, 0) from the bottom
// up. Along a growing axis with midpoint m the shown interval is [m - p*m, m + p*(1 - m)] for
// p = percentage / 100.
//
// The content size is the picture's; the node's colour and opacity tint it.
#include "engine/core/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

class ProgressBar : public Node {
 public:
  // Null when sprite is null. Starts at 0 %, midpoint (0.5, 0.5), rate (1, 1).
  static RefPtr<ProgressBar> create(RefPtr<Sprite> sprite);
  using Node::init;
  bool init(RefPtr<Sprite> sprite);
  std::string className() const override { return "ProgressBar"; }

  // Clamped to 0..100.
  void setPercentage(float percentage);
  float getPercentage() const { return percentage_; }
  // Components clamped to 0..1.
  void setMidpoint(Vec2 midpoint);
  Vec2 getMidpoint() const { return midpoint_; }
  void setBarChangeRate(Vec2 rate);
  Vec2 getBarChangeRate() const { return rate_; }

  // The shown part in fractions of the picture, origin at its bottom left.
  Rect getShownFraction() const;

  void draw(Renderer& renderer, const AffineTransform& world, const Color4B& color) override;

 private:
  RefPtr<Sprite> sprite_;  // the picture; not a child, so it is never drawn on its own
  float percentage_ = 0;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 rate_{1, 1};
};

}  // namespace engine
