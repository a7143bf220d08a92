/*
 * Decides whether a composite may keep handing time to its parts.
 */
#include "engine/actions/Action.h"

#include "engine/scene/Node.h"

namespace engine {

bool Action::canContinue() const { return target_ && target_->isRunning() && !target_->isPaused(); }

}  // namespace engine
