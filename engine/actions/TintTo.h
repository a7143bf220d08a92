#pragma once
// Changes a node's colour tint to the given colour.
#include "engine/core/ActionInterval.h"
#include "engine/base/Color.h"

namespace engine {

class TintTo : public ActionInterval {
 public:
  static RefPtr<TintTo> create(double duration, Color3B color);
  static RefPtr<TintTo> create(double duration, uint8_t r, uint8_t g, uint8_t b);
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 private:
  TintTo(double duration, Color3B color) : ActionInterval(duration), end_(color) {}
  Color3B start_, end_;
};

}  // namespace engine
