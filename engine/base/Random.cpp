/*
 * Holds the process-wide generator, built on first use with seed 1.
 */
#include "engine/base/Random.h"

namespace engine {

Random& Random::shared() {
  static Random instance;
  return instance;
}

}  // namespace engine
