#pragma once
// Steps the running actions of every node once per frame, in the order the nodes got their first
// action (so two runs with the same inputs call back in the same order).
//
// Targets are not owned: a node removes its actions when it is destroyed, and is held only for
// the length of its own step (an action may remove its node from the tree). Actions may be added,
// stopped or paused from inside any step; an action added during update() starts next frame.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/core/Action.h"

namespace engine {

class Node;

class ActionManager {
 public:
  ActionManager();
  ~ActionManager();
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  // Starts action on target. paused: the target is not running (its actions wait).
  void addAction(RefPtr<Action> action, Node* target, bool paused);
  void removeAction(Action* action);
  // The first action with the tag / every action with it.
  void removeActionByTag(int tag, const Node* target);
  void removeAllActionsByTag(int tag, const Node* target);
  void removeAllActionsFromTarget(const Node* target);
  void removeAllActions();
  Action* getActionByTag(int tag, const Node* target) const;
  size_t getNumberOfRunningActionsInTarget(const Node* target) const;

  void pauseTarget(const Node* target);
  void resumeTarget(const Node* target);
  bool isTargetPaused(const Node* target) const;

  void update(double dt);

  // Running actions over all targets.
  size_t actionCount() const;

 private:
  struct Slot {
    RefPtr<Action> action;  // null once removed
    uint64_t frame;         // the update() count when it was added
  };
  struct Entry {
    Node* target;
    std::vector<Slot> slots;
    bool paused;
    bool live;  // false once its last action went (it may wait for compact() while stepping)
  };

  Entry* find(const Node* target) const;
  void stepEntry(Entry& entry, double dt);
  // Stops and forgets slot `index` of entry.
  void removeSlot(Entry& entry, size_t index);
  void dropEmpty(Entry& entry);
  void compact();

  std::vector<std::unique_ptr<Entry>> entries_;  // by first action
  std::unordered_map<const Node*, Entry*> byTarget_;
  uint64_t frame_ = 0;
  bool needsCompaction_ = false;
};

}  // namespace engine
