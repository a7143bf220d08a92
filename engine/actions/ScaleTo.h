#pragma once
// Scales a node to a uniform or per-axis scale.
#include "engine/core/ActionInterval.h"

namespace engine {

class ScaleTo : public ActionInterval {
 public:
  static RefPtr<ScaleTo> create(double duration, float scale);
  static RefPtr<ScaleTo> create(double duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 private:
  ScaleTo(double duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}
  float startX_ = 1, startY_ = 1, endX_, endY_;
};

}  // namespace engine
