#include "engine/director/FrameStep.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/director/Director.h"

namespace engine {

bool FrameStep::step(double dt) {
  if (!std::isfinite(dt) || dt < 0) {
    Log::error("frame: cannot advance by %g seconds; time stays at %g", dt, now_);
    return false;
  }
  now_ += dt;
  Director& director = *Director::getInstance();
  if (!director.update(dt)) return true;
  // Drawing is the frame's own last part: the place to leave it out when nothing changed.
  director.drawFrame();
  return true;
}

void FrameStep::advance(double seconds, double frameSeconds) {
  if (!(frameSeconds > 0)) {
    Log::error("frame: frame length %g refused", frameSeconds);
    return;
  }
  double left = seconds;
  while (left > kTimeEpsilon) {
    const double dt = left < frameSeconds ? left : frameSeconds;
    step(dt);
    left -= dt;
  }
}

}  // namespace engine
