#pragma once
// Steps the running actions of every node once per frame, in the order the nodes got their first
// action (so two runs with the same inputs call back in the same order).
//
// Targets are not owned: a node removes its actions when it is destroyed, and is held only for
// the length of its own step (an action may remove its node from the tree). Actions may be added,
// stopped or paused from inside any step; an action added during update() starts next frame.
#include <array>
#include <cstdint>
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
  // The first action with the tag.
  void removeActionByTag(int tag, const Node* target);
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
  static constexpr size_t kInline = 2;
  struct Slot {
    RefPtr<Action> action;  // null once removed
    uint64_t frame = 0;     // the update() count when it was added
  };
  // A target's slots in starting order. The first ones live in the object itself, so that a
  // node's usual one or two actions need no other block of the heap.
  class Slots {
   public:
    size_t size() const { return size_; }
    Slot& operator[](size_t i) { return i < kInline ? inline_[i] : more_[i - kInline]; }
    const Slot& operator[](size_t i) const { return i < kInline ? inline_[i] : more_[i - kInline]; }
    void push_back(Slot slot);
    // Drops the emptied slots; the rest keep their order. intervals (the entry's) follow the
    // first slots; a slot that moves into the first ones from further back gets none.
    void dropEmpty(std::array<ActionInterval*, kInline>& intervals);

   private:
    std::array<Slot, kInline> inline_;
    std::vector<Slot> more_;
    size_t size_ = 0;
  };
  // What the frame's walk reads of a target, 32 bytes, side by side with the other targets' in
  // the order of their first actions. The actions themselves sit apart (slots_), read only when
  // a step does more than advance an interval.
  struct Entry {
    Node* target;
    // The interval that the action of each of the first slots runs now (its activeInterval()
    // after its last step): in most frames the walk only advances that. Null sends the slot's
    // step through its action, which is always right: removed slots, slots added during the
    // steps (they start next frame), and slots past these.
    std::array<ActionInterval*, kInline> intervals;
    uint32_t slotCount;  // slots_[index].size(), here so that the walk needs only this entry
    bool paused;
    bool live;    // false once its last action went; skipped until the entries are compacted
    bool untidy;  // has emptied slots
  };
  static constexpr size_t kNone = SIZE_MAX;
  static constexpr size_t kStepAhead = 8;

  // The index of target's live entry, or kNone.
  size_t find(const Node* target) const;
  static void prefetch(const Entry& entry);
  void stepEntry(size_t index, double dt);
  // The step of slot `slot` of entry `index` through its action; true when the action finished
  // and was removed.
  bool stepSlot(size_t index, size_t slot, double dt);
  // Asks action, if it is still in slot `slot` of entry `index`, which interval it runs now.
  void noteInterval(size_t index, size_t slot, Action* action);
  // Stops and forgets slot `slot` of entry `index`; the slot stays, empty, until compact().
  void removeSlot(size_t index, size_t slot);
  // After removals from entry `index`: marks it for compact(), and takes it out of the look-up
  // when it has no action left.
  void dropEmpty(size_t index);
  void compact();

  std::vector<Entry> entries_;
  std::vector<Slots> slots_;                          // slots_[i]: the actions of entries_[i]
  std::unordered_map<const Node*, size_t> byTarget_;  // live entries only
  std::vector<size_t> untidy_;                        // entries with emptied slots
  size_t deadEntries_ = 0;
  // Actions removed while update() steps, freed when it is done: a step in progress may be
  // theirs.
  std::vector<RefPtr<Action>> retired_;
  bool stepping_ = false;
  uint64_t frame_ = 0;
};

}  // namespace engine
