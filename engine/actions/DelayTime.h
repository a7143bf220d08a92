#pragma once
// Waits; in a Sequence it spaces out the steps around it.
#include "engine/core/ActionInterval.h"

namespace engine {

class DelayTime : public ActionInterval {
 public:
  static RefPtr<DelayTime> create(double duration) {
    return RefPtr<DelayTime>(new DelayTime(duration));
  }
  void update(float) override {}

 private:
  explicit DelayTime(double duration) : ActionInterval(duration) {}
};

}  // namespace engine
