#include "engine/core/ActionManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Node.h"

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::addAction(RefPtr<Action> action, Node* target, bool paused) {
  if (!action || !target) return;
  if (action->getTarget()) {
    Log::error("ActionManager: the action is already running on a node; build a new one");
    return;
  }
  Entry* entry = find(target);
  if (!entry) {
    entries_.push_back(std::make_unique<Entry>(Entry{target, {}, paused, true}));
    entry = entries_.back().get();
    byTarget_[target] = entry;
  }
  Action* started = action.get();
  entry->slots.push_back({std::move(action), frame_});
  started->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  Entry* entry = find(action->getTarget());
  if (!entry) return;
  for (size_t i = 0; i < entry->slots.size(); ++i) {
    if (entry->slots[i].action.get() == action) {
      removeSlot(*entry, i);
      dropEmpty(*entry);
      return;
    }
  }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
  Entry* entry = find(target);
  if (!entry) return;
  for (size_t i = 0; i < entry->slots.size(); ++i) {
    const Action* action = entry->slots[i].action.get();
    if (action && action->getTag() == tag) {
      removeSlot(*entry, i);
      break;
    }
  }
  dropEmpty(*entry);
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
  Entry* entry = find(target);
  if (!entry) return;
  for (size_t i = 0; i < entry->slots.size(); ++i) {
    const Action* action = entry->slots[i].action.get();
    if (action && action->getTag() == tag) removeSlot(*entry, i);
  }
  dropEmpty(*entry);
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
  Entry* entry = find(target);
  if (!entry) return;
  for (size_t i = 0; i < entry->slots.size(); ++i) removeSlot(*entry, i);
  dropEmpty(*entry);
}

void ActionManager::removeAllActions() {
  std::vector<const Node*> targets;
  for (const auto& entry : entries_) targets.push_back(entry->target);
  for (const Node* target : targets) removeAllActionsFromTarget(target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  const Entry* entry = find(target);
  if (!entry) return nullptr;
  for (const Slot& slot : entry->slots) {
    if (slot.action && slot.action->getTag() == tag) return slot.action.get();
  }
  return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  const Entry* entry = find(target);
  if (!entry) return 0;
  return std::ranges::count_if(entry->slots,
                               [](const Slot& slot) { return slot.action != nullptr; });
}

void ActionManager::pauseTarget(const Node* target) {
  if (Entry* entry = find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
  if (Entry* entry = find(target)) entry->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
  const Entry* entry = find(target);
  return entry && entry->paused;
}

size_t ActionManager::actionCount() const {
  size_t count = 0;
  for (const auto& [target, entry] : byTarget_) {
    count += getNumberOfRunningActionsInTarget(target);
  }
  return count;
}

void ActionManager::update(double dt) {
  if (needsCompaction_) compact();
  ++frame_;
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& entry = *entries_[i];
    if (!entry.paused && entry.live) stepEntry(entry, dt);
  }
  if (needsCompaction_) compact();
}

ActionManager::Entry* ActionManager::find(const Node* target) const {
  if (!target) return nullptr;
  const auto it = byTarget_.find(target);
  return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::stepEntry(Entry& entry, double dt) {
  // Keeps the node alive through its own step; if it is released at the end, its destructor
  // removes whatever is left of this entry.
  const RefPtr<Node> keepTarget(entry.target);
  bool finished = false;
  for (size_t i = 0; i < entry.slots.size(); ++i) {
    if (entry.paused || !entry.live) break;
    if (!entry.slots[i].action || entry.slots[i].frame == frame_) continue;
    const RefPtr<Action> action = entry.slots[i].action;
    action->step(dt);
    // The slot may have been removed (and even refilled) from inside the step.
    if (action->isDone() && i < entry.slots.size() && entry.slots[i].action == action) {
      removeSlot(entry, i);
      finished = true;
    }
  }
  // Removals from inside a step went through the public calls, which tidy up themselves.
  if (finished) dropEmpty(entry);
}

void ActionManager::removeSlot(Entry& entry, size_t index) {
  // The slot stays (empty) until dropEmpty, so callers may go on walking the slots.
  const RefPtr<Action> action = std::move(entry.slots[index].action);
  if (action) action->stop();
}

void ActionManager::dropEmpty(Entry& entry) {
  if (!entry.live) return;
  const size_t running = static_cast<size_t>(
      std::ranges::count_if(entry.slots, [](const Slot& slot) { return slot.action != nullptr; }));
  if (running == entry.slots.size()) return;
  if (running == 0) {
    entry.live = false;
    byTarget_.erase(entry.target);
  }
  // Empty slots and entries go in compact(): loops may still be on them, and a scene of
  // thousands of nodes is torn down without shifting the vectors once per node.
  needsCompaction_ = true;
}

void ActionManager::compact() {
  needsCompaction_ = false;
  for (auto& entry : entries_) {
    std::erase_if(entry->slots, [](const Slot& slot) { return !slot.action; });
  }
  std::erase_if(entries_, [](const auto& entry) { return !entry->live; });
}

}  // namespace engine
