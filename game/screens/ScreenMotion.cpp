/*
 * Builds rotation and scale actions that do nothing until the caller runs them on a node.
 */
#include "game/screens/ScreenMotion.h"

#include "engine/actions/RepeatActions.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"

namespace game::motion {

engine::RefPtr<engine::Action> swayForever(float right, float left, float stepSeconds) {
  // One cycle takes four steps: with 4, 4 and 0.5 s it lasts 2 s.
  return engine::RepeatForever::create(engine::Sequence::create(
      engine::RotateTo::create(stepSeconds, right), engine::RotateTo::create(stepSeconds, 0),
      engine::RotateTo::create(stepSeconds, -left), engine::RotateTo::create(stepSeconds, 0)));
}

engine::RefPtr<engine::FiniteTimeAction> pressPulse(float rest, float factor, float stepSeconds) {
  // Ends at rest whatever scale the node starts from, so repeated presses do not drift.
  return engine::Sequence::create(engine::ScaleTo::create(stepSeconds, rest * factor),
                                  engine::ScaleTo::create(stepSeconds, rest));
}

engine::RefPtr<engine::Action> spinForever(float periodSeconds) {
  return engine::RepeatForever::create(engine::RotateBy::create(periodSeconds, 360));
}

}  // namespace game::motion
