/*
 * Each execute() uses target_ unchecked, because ActionInstant::step() calls it only when a target
 * is set.
 */
#include "engine/actions/InstantActions.h"

#include "engine/core/Node.h"

namespace engine {

void Show::execute() { target_->setVisible(true); }

void Hide::execute() { target_->setVisible(false); }

void Place::execute() { target_->setPosition(position_); }

void RemoveSelf::execute() { target_->removeFromParent(); }

}  // namespace engine
