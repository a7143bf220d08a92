#pragma once
// Opacity changes: to a value, to fully opaque (FadeIn) or to transparent (FadeOut), each from
// the opacity the node has when the action starts.
#include <cstdint>

#include "engine/core/ActionInterval.h"

namespace engine {

class FadeTo : public ActionInterval {
 public:
  static RefPtr<FadeTo> create(double duration, uint8_t opacity);
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 protected:
  FadeTo(double duration, uint8_t opacity) : ActionInterval(duration), end_(opacity) {}

 private:
  uint8_t start_ = 255, end_;
};

class FadeIn : public FadeTo {
 public:
  static RefPtr<FadeIn> create(double duration);

 private:
  explicit FadeIn(double duration) : FadeTo(duration, 255) {}
};

class FadeOut : public FadeTo {
 public:
  static RefPtr<FadeOut> create(double duration);

 private:
  explicit FadeOut(double duration) : FadeTo(duration, 0) {}
};

}  // namespace engine
