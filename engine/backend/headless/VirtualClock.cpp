/*
 * Sums the seconds it is given; zero is accepted, and a refused amount leaves the sum unchanged.
 */
#include "engine/backend/headless/VirtualClock.h"

#include <cmath>

#include "engine/base/Log.h"

namespace engine {

bool VirtualClock::advance(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0) {
    Log::error("clock: cannot advance by %g seconds; time stays at %g", seconds, now_);
    return false;
  }
  now_ += seconds;
  return true;
}

}  // namespace engine
