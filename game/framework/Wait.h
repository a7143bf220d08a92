#pragma once
// The pause between the steps of a screen's action sequences.
#include "engine/actions/DelayTime.h"
#include "engine/base/RefPtr.h"

namespace game {

inline engine::RefPtr<engine::FiniteTimeAction> wait(double seconds) {
  return engine::DelayTime::create(seconds);
}

}  // namespace game
