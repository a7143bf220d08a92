#include "engine/core/ActionManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/CallbackOwner.h"
#include "engine/core/Node.h"

namespace engine {

void ActionManager::Slots::push_back(Slot slot) {
  if (size_ < kInline) {
    inline_[size_] = std::move(slot);
  } else {
    more_.push_back(std::move(slot));
  }
  ++size_;
}

void ActionManager::Slots::dropEmpty(std::array<ActionInterval*, kInline>& intervals) {
  size_t kept = 0;
  for (size_t i = 0; i < size_; ++i) {
    if (!(*this)[i].action) continue;
    if (kept != i) {
      (*this)[kept] = std::move((*this)[i]);
      if (kept < kInline) intervals[kept] = i < kInline ? intervals[i] : nullptr;
    }
    ++kept;
  }
  for (size_t i = kept; i < kInline; ++i) intervals[i] = nullptr;
  more_.resize(kept > kInline ? kept - kInline : 0);
  size_ = kept;
}

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::addAction(RefPtr<Action> action, Node* target, bool paused) {
  if (!action || !target) return;
  if (action->getTarget()) {
    Log::error("ActionManager: the action is already running on a node; build a new one");
    return;
  }
  size_t index = find(target);
  if (index == kNone) {
    index = entries_.size();
    entries_.push_back({target, {}, 0, paused, true, false});
    slots_.emplace_back();
    byTarget_[target] = index;
  }
  Action* started = action.get();
  const size_t slot = slots_[index].size();
  slots_[index].push_back({std::move(action), frame_});
  entries_[index].slotCount = static_cast<uint32_t>(slots_[index].size());
  started->startWithTarget(target);
  // One added during the steps starts next frame: its interval is noted after its first step.
  if (!stepping_) noteInterval(index, slot, started);
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
  const size_t index = find(target);
  if (index == kNone) return;
  for (size_t i = 0; i < slots_[index].size(); ++i) {
    const Action* action = slots_[index][i].action.get();
    if (action && action->getTag() == tag) {
      removeSlot(index, i);
      break;
    }
  }
  dropEmpty(index);
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
  const size_t index = find(target);
  if (index == kNone) return;
  for (size_t i = 0; i < slots_[index].size(); ++i) removeSlot(index, i);
  dropEmpty(index);
}

void ActionManager::removeAllActions() {
  std::vector<const Node*> targets;
  for (const Entry& entry : entries_) {
    if (entry.live) targets.push_back(entry.target);
  }
  for (const Node* target : targets) removeAllActionsFromTarget(target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  const size_t index = find(target);
  if (index == kNone) return nullptr;
  const Slots& slots = slots_[index];
  for (size_t i = 0; i < slots.size(); ++i) {
    if (slots[i].action && slots[i].action->getTag() == tag) return slots[i].action.get();
  }
  return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  const size_t index = find(target);
  if (index == kNone) return 0;
  const Slots& slots = slots_[index];
  size_t count = 0;
  for (size_t i = 0; i < slots.size(); ++i) count += slots[i].action != nullptr;
  return count;
}

void ActionManager::pauseTarget(const Node* target) {
  if (const size_t index = find(target); index != kNone) entries_[index].paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
  if (const size_t index = find(target); index != kNone) entries_[index].paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
  const size_t index = find(target);
  return index != kNone && entries_[index].paused;
}

size_t ActionManager::actionCount() const {
  size_t count = 0;
  for (const auto& [target, index] : byTarget_) {
    count += getNumberOfRunningActionsInTarget(target);
  }
  return count;
}

void ActionManager::prefetch(const Entry& entry) {
  // Two lines of each: pooled objects do not start on a line, and the node's flags and position
  // may fall on either side of one. Null intervals cost nothing: a prefetch never faults.
  for (const void* at :
       {static_cast<const void*>(entry.target), static_cast<const void*>(entry.intervals[0]),
        static_cast<const void*>(entry.intervals[1])}) {
    __builtin_prefetch(at);
    __builtin_prefetch(static_cast<const char*>(at) + 64);
  }
}

void ActionManager::update(double dt) {
  compact();
  ++frame_;
  // Entries added by the steps start next frame; indices stay valid, as only compact() moves
  // entries.
  const size_t count = entries_.size();
  const bool outer = !stepping_;
  stepping_ = true;
  for (size_t i = 0; i < count; ++i) {
    // Thousands of nodes wait on memory one after another: ask early for the entries some way
    // ahead, and for the nodes and intervals of those half as far, whose entries have come by
    // then. entries_ may grow during the steps, so no reference is kept.
    if (i + 2 * kStepAhead < count) __builtin_prefetch(&entries_[i + 2 * kStepAhead]);
    if (i + kStepAhead < count) prefetch(entries_[i + kStepAhead]);
    const Entry& entry = entries_[i];
    if (!entry.paused && entry.live) stepEntry(i, dt);
  }
  if (outer) {
    stepping_ = false;
    retired_.clear();
  }
  compact();
}

size_t ActionManager::find(const Node* target) const {
  if (!target) return kNone;
  const auto it = byTarget_.find(target);
  return it == byTarget_.end() ? kNone : it->second;
}

void ActionManager::stepEntry(size_t index, double dt) {
  bool finished = false;
  // The entry is looked up again after every step: a step may add entries, which moves them.
  for (size_t i = 0; i < entries_[index].slotCount; ++i) {
    const Entry& entry = entries_[index];
    if (entry.paused || !entry.live) break;
    // The composites above the interval would only check that the node still runs and hand dt
    // down to it. Only the action's own step finishes the interval, so it is not done.
    const Node* target = entry.target;
    ActionInterval* interval = i < kInline ? entry.intervals[i] : nullptr;
    if (interval && interval->getTarget() == target && target->isRunning() && !target->isPaused() &&
        !interval->finishesWithin(dt)) {
      interval->advance(dt);
      continue;
    }
    finished |= stepSlot(index, i, dt);
  }
  // Removals from inside a step went through the public calls, which tidy up themselves.
  if (finished) dropEmpty(index);
}

bool ActionManager::stepSlot(size_t index, size_t slot, double dt) {
  const Slot& at = slots_[index][slot];
  if (!at.action || at.frame == frame_) return false;
  // Keeps the node alive through the step: composites go on reading their target after a part's
  // step, which may release the node. If it is released at the end, its destructor removes what
  // is left of this entry, and the walk sees it no longer live. A direct advance needs no hold:
  // an interval's update only sets its node's values, and nothing reads the node after it
  // before the entry is checked again.
  const RefPtr<Node> keepTarget(entries_[index].target);
  // Not held here: an action removed during the steps waits in retired_ until they are over.
  Action* action = at.action.get();
  {
    const CallbackOwner::Scope owner(keepTarget.get(), CallbackOwner::Kind::Action);
    action->step(dt);
  }
  noteInterval(index, slot, action);
  // The slot may have been removed (and even refilled) from inside the step.
  if (!action->isDone() || slot >= slots_[index].size() || slots_[index][slot].action != action) {
    return false;
  }
  removeSlot(index, slot);
  return true;
}

void ActionManager::noteInterval(size_t index, size_t slot, Action* action) {
  if (index >= entries_.size() || slot >= kInline || slot >= slots_[index].size()) return;
  if (slots_[index][slot].action == action) {
    entries_[index].intervals[slot] = action->activeInterval();
  }
}

void ActionManager::removeSlot(size_t index, size_t slot) {
  RefPtr<Action> action = std::move(slots_[index][slot].action);
  if (slot < kInline) entries_[index].intervals[slot] = nullptr;
  if (!action) return;
  action->stop();
  if (stepping_) retired_.push_back(std::move(action));
}

void ActionManager::dropEmpty(size_t index) {
  Entry& entry = entries_[index];
  if (!entry.live) return;
  const Slots& slots = slots_[index];
  size_t running = 0;
  for (size_t i = 0; i < slots.size(); ++i) running += slots[i].action != nullptr;
  if (running == slots.size()) return;
  if (running == 0) {
    entry.live = false;
    byTarget_.erase(entry.target);
    ++deadEntries_;
  }
  // Emptied slots and entries go in compact(): loops may still be on them.
  if (!entry.untidy) {
    entry.untidy = true;
    untidy_.push_back(index);
  }
}

void ActionManager::compact() {
  for (const size_t index : untidy_) {
    Entry& entry = entries_[index];
    slots_[index].dropEmpty(entry.intervals);
    entry.slotCount = static_cast<uint32_t>(slots_[index].size());
    entry.untidy = false;
  }
  untidy_.clear();
  // Dead entries are skipped until they are a quarter of all, so that a scene of thousands of
  // nodes losing its actions one by one does not shift the vector once per node.
  if (deadEntries_ == 0 || deadEntries_ * 4 < entries_.size()) return;
  size_t kept = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (!entries_[i].live) continue;
    if (kept != i) {
      entries_[kept] = entries_[i];
      slots_[kept] = std::move(slots_[i]);
      byTarget_[entries_[kept].target] = kept;
    }
    ++kept;
  }
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(kept), entries_.end());
  slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(kept), slots_.end());
  deadEntries_ = 0;
}

}  // namespace engine
