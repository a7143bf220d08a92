/*
 * Keeps the registered listeners and the fingers that are down, and turns each backend event into
 * handler calls. A touch event goes through dispatchTouches(): track() updates the finger table,
 * the one-by-one listeners may take touches out of the list, the all-at-once listeners get the
 * remainder, and forgetClaims() tidies up after an end or cancel. Both touches and keys take a
 * ranked() snapshot before any handler runs, then ask canReceive() again before calling, because a
 * handler may remove listeners, disable them or block input. Claims live in the one-by-one
 * listeners themselves and tie a touch's later phases to whoever accepted its beginning.
 */
#include "engine/core/EventDispatcher.h"

#include <algorithm>
#include <functional>

#include "engine/base/Log.h"
#include "engine/core/CallbackOwner.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchAllAtOnce.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Node.h"

namespace engine {

namespace {

// Indexed by the value of EventDispatcher::Phase, so the names must keep that enum's order: 2
// gives "ended". It takes an int because Phase is private to the class.
const char* phaseName(int phase) {
  static constexpr const char* kNames[] = {"began", "moved", "ended", "cancelled"};
  return kNames[phase];
}

const char* typeName(EventListener::Type type) {
  switch (type) {
    case EventListener::Type::TouchOneByOne:
      return "one-by-one touch";
    case EventListener::Type::TouchAllAtOnce:
      return "all-at-once touch";
    case EventListener::Type::Keyboard:
      return "keyboard";
  }
  return "unknown";
}

// node must not be null; a node without a parent is its own root.
Node* rootOf(Node* node) {
  while (node->getParent()) node = node->getParent();
  return node;
}

}  // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
  // Nodes may already be gone here; only the listeners are touched. Moved out first, so that a
  // handler releasing a node on its way out finds an empty, valid list.
  auto all = std::move(listeners_);
  listeners_.clear();
  // Marks each listener as free, so one that outlives the dispatcher through another reference can
  // be registered again. It doesn't clear hasListeners_, as that would touch the nodes.
  for (auto& listener : all) unregister(*listener);
}

bool EventDispatcher::addEventListenerWithSceneGraphPriority(RefPtr<EventListener> listener,
                                                             Node* node) {
  if (!node) {
    Log::error("events: listener attached to a null node refused");
    return false;
  }
  return add(std::move(listener), node, 0);
}

bool EventDispatcher::addEventListenerWithFixedPriority(RefPtr<EventListener> listener,
                                                        int priority) {
  if (priority == 0) {
    Log::error("events: fixed priority 0 is reserved for node listeners; listener refused");
    return false;
  }
  return add(std::move(listener), nullptr, priority);
}

// Both public add functions end here; priority 0 goes with a node and any other value with a null
// node, which canReceive() and ranked() rely on. Every refusal comes before the first write, so a
// refused listener is left unchanged.
bool EventDispatcher::add(RefPtr<EventListener> listener, Node* node, int priority) {
  if (!listener) {
    Log::error("events: null listener refused");
    return false;
  }
  if (listener->registered_) {
    Log::error("events: %s listener is already registered; refused", typeName(listener->type_));
    return false;
  }
  if (!listener->checkAvailable()) {
    Log::error("events: %s listener without a handler refused", typeName(listener->type_));
    return false;
  }
  listener->registered_ = true;
  listener->node_ = node;
  listener->fixedPriority_ = priority;
  // Breaks ties in ranked(): of two listeners with equal rank the one added earlier hears the
  // event first. Removing and adding a listener again puts it behind its equals.
  listener->arrival_ = nextArrival_++;
  if (listener->type_ == EventListener::Type::TouchOneByOne) {
    // A listener removed in mid-touch keeps its claimed ids; left in place, they would make it
    // answer for a touch it never accepted since joining again.
    static_cast<EventListenerTouchOneByOne&>(*listener).claimed_.clear();
  }
  if (node) node->hasListeners_ = true;
  listeners_.push_back(std::move(listener));
  return true;
}

void EventDispatcher::unregister(EventListener& listener) {
  listener.registered_ = false;
  listener.node_ = nullptr;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
  // Looked up before it is touched: a stale pointer (its node already freed it) is a no-op.
  const auto found = std::find(listeners_.begin(), listeners_.end(), listener);
  if (!listener || found == listeners_.end()) return;
  // Read before unregister() clears it; the flag update below still needs the node.
  Node* node = listener->node_;
  RefPtr<EventListener> keep = *found;  // the caller may hold the last reference elsewhere
  unregister(*listener);
  listeners_.erase(found);
  if (node) {
    // The node may have other listeners, so its flag drops only when none of them is left.
    // ranked() skips unflagged nodes when it numbers the tree.
    node->hasListeners_ = std::any_of(listeners_.begin(), listeners_.end(),
                                      [node](const auto& l) { return l->node_ == node; });
  }
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
  if (!node) return;
  std::erase_if(listeners_, [&](RefPtr<EventListener>& listener) {
    if (listener->node_ != node) return false;
    unregister(*listener);
    return true;
  });
  node->hasListeners_ = false;
}

void EventDispatcher::removeAllEventListeners() {
  // Moved out first: a listener's destructor may release a node whose destructor calls back in.
  auto all = std::move(listeners_);
  listeners_.clear();
  // The references in the local list last until the function returns, so by the time a listener
  // can be destroyed here, all of them are unregistered and their nodes' flags are cleared.
  for (auto& listener : all) {
    if (listener->node_) listener->node_->hasListeners_ = false;
    unregister(*listener);
  }
}

void EventDispatcher::setInputBlocked(bool blocked) {
  if (blocked == blocked_) return;
  blocked_ = blocked;
  if (!blocked) return;
  // Unblocking doesn't reset these marks: a finger held across the whole block stays silent until
  // it is lifted and begins again as a new entry.
  for (auto& active : touches_) active.blocked = true;
  for (auto& listener : listeners_) {
    if (listener->type_ == EventListener::Type::TouchOneByOne) {
      // The claimed touches will not be delivered again, so no later phase would need these ids.
      static_cast<EventListenerTouchOneByOne&>(*listener).claimed_.clear();
    }
  }
}

// Asked when the order is taken and again before each call. Since it includes blocked_ and
// registered_, a handler that blocks input or removes a listener takes effect within the same
// event.
bool EventDispatcher::canReceive(const EventListener& listener) const {
  if (blocked_ || !listener.registered_ || !listener.enabled_) return false;
  if (listener.fixedPriority_ != 0) return true;
  const Node* node = listener.node_;
  return node && node->isRunning() && !node->isPaused();
}

// Listed in arrival order, not in rank order, and empty while input is blocked. The pointers hold
// no reference, so use the result before listeners or nodes can go away.
std::vector<EventDispatcher::Receiver> EventDispatcher::receivers() const {
  std::vector<Receiver> receiving;
  for (const RefPtr<EventListener>& listener : listeners_) {
    if (!canReceive(*listener)) continue;
    receiving.push_back({listener.get(), listener->type_, listener->node_, listener->wouldAct()});
  }
  return receiving;
}

// Sorts by group, then within the group, then by arrival. Fixed priorities -5, -1 and 3 with two
// node listeners come out as -5, -1, the topmost node, the other node, 3. The result holds
// references, so a listener that a handler removes stays alive until the dispatch is over.
std::vector<RefPtr<EventListener>> EventDispatcher::ranked(EventListener::Type type) const {
  struct Entry {
    EventListener* listener;
    int group;       // 0: fixed priority < 0, 1: attached to a node, 2: fixed priority > 0
    float globalZ;   // of the node
    uint32_t visit;  // the node's place in the drawing walk
  };
  std::vector<Entry> entries;
  std::vector<Entry*> attached;
  std::vector<Node*> roots;
  for (const auto& listener : listeners_) {
    if (listener->type_ != type || !canReceive(*listener)) continue;
    const int priority = listener->fixedPriority_;
    Node* node = listener->node_;
    entries.push_back({listener.get(),
                       priority < 0    ? 0
                       : priority == 0 ? 1
                                       : 2,
                       node ? node->getGlobalZOrder() : 0, 0});
    if (!node) continue;
    Node* root = rootOf(node);
    // Each tree is walked once, however many of its nodes listen. Visit numbers run on from one
    // root to the next, in the order the roots were first met.
    if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
  }

  if (!roots.empty()) {
    // Pointers into entries are taken only now that it has stopped growing, as a push_back could
    // move its elements. They are no longer used once entries itself is sorted below.
    for (Entry& entry : entries) {
      if (entry.group == 1) attached.push_back(&entry);
    }
    const auto byNode = [](const Entry* l, const Entry* r) {
      // std::less gives a total order even for pointers to unrelated objects, which the built-in <
      // does not promise. The binary search below must use the same order.
      return std::less<const Node*>()(l->listener->node_, r->listener->node_);
    };
    std::sort(attached.begin(), attached.end(), byNode);
    // Number the listening nodes in the order Node::visit draws them: children below zero,
    // the node itself, then the other children.
    uint32_t next = 0;
    const auto number = [&](auto&& self, const Node* node) -> void {
      const auto& children = node->getChildren();
      size_t i = 0;
      // Stops at the first child that is not below zero, so it relies on the children being in
      // local z order. With children at -1, 0 and 2 the numbers go: child -1, the node, child 0,
      // child 2.
      for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        self(self, children[i].get());
      }
      // Listeners on one node share a number and fall back to arrival order. A flagged node whose
      // listeners can't receive now still uses one up; the gap does no harm, since only the order
      // counts.
      if (node->hasListeners_) {
        const auto first = std::partition_point(
            attached.begin(), attached.end(),
            [&](const Entry* e) { return std::less<const Node*>()(e->listener->node_, node); });
        for (auto it = first; it != attached.end() && (*it)->listener->node_ == node; ++it) {
          (*it)->visit = next;
        }
        ++next;
      }
      for (; i < children.size(); ++i) self(self, children[i].get());
    };
    for (const Node* root : roots) number(number, root);
  }

  std::sort(entries.begin(), entries.end(), [](const Entry& l, const Entry& r) {
    if (l.group != r.group) return l.group < r.group;
    if (l.group == 1) {
      if (l.globalZ != r.globalZ) return l.globalZ > r.globalZ;  // topmost first
      if (l.visit != r.visit) return l.visit > r.visit;
    } else if (l.listener->fixedPriority_ != r.listener->fixedPriority_) {
      return l.listener->fixedPriority_ < r.listener->fixedPriority_;
    }
    return l.listener->arrival_ < r.listener->arrival_;
  });

  std::vector<RefPtr<EventListener>> order;
  order.reserve(entries.size());
  for (const Entry& entry : entries) order.emplace_back(entry.listener);
  return order;
}

void EventDispatcher::touchesBegan(const std::vector<TouchPoint>& points) {
  dispatchTouches(Phase::Began, points);
}
void EventDispatcher::touchesMoved(const std::vector<TouchPoint>& points) {
  dispatchTouches(Phase::Moved, points);
}
void EventDispatcher::touchesEnded(const std::vector<TouchPoint>& points) {
  dispatchTouches(Phase::Ended, points);
}
void EventDispatcher::touchesCancelled(const std::vector<TouchPoint>& points) {
  dispatchTouches(Phase::Cancelled, points);
}

// Runs before any handler, so a handler for an ended touch already finds that finger gone from
// getActiveTouchCount(). The returned touches are copies, independent of later changes to the
// table.
std::vector<Touch> EventDispatcher::track(Phase phase, const std::vector<TouchPoint>& points) {
  std::vector<Touch> deliver;
  for (const TouchPoint& point : points) {
    auto found = std::find_if(touches_.begin(), touches_.end(),
                              [&](const ActiveTouch& t) { return t.touch.getId() == point.id; });
    if (phase == Phase::Began) {
      if (found != touches_.end()) {
        Log::warning("events: touch %d began again without ending; restarted", point.id);
        touches_.erase(found);
        // The earlier touch gets no cancelled call. Without this, a listener that had claimed it
        // but refuses the restarted one would still receive its moves.
        forgetClaims({point});
      }
      touches_.push_back({Touch(point.id, point.location), blocked_});
      if (!blocked_) deliver.push_back(touches_.back().touch);
      continue;
    }
    if (found == touches_.end()) {
      Log::warning("events: touch %d %s but is not down; ignored", point.id,
                   phaseName(static_cast<int>(phase)));
      continue;
    }
    found->touch.moveTo(point.location);
    if (!found->blocked && !blocked_) deliver.push_back(found->touch);
    // Blocked fingers leave the table too, so the same id can begin afresh and be delivered after
    // the block.
    if (phase != Phase::Moved) touches_.erase(found);
  }
  return deliver;
}

void EventDispatcher::dispatchTouches(Phase phase, const std::vector<TouchPoint>& points) {
  std::vector<Touch> touches = track(phase, points);
  if (!touches.empty()) {
    deliverOneByOne(phase, touches);
    if (!touches.empty()) deliverAllAtOnce(phase, touches);
  }
  // Also runs when nothing was delivered or a listener was passed over while disabled. A leftover
  // claim on id 3 would otherwise attach to the next touch that reuses id 3.
  if (phase == Phase::Ended || phase == Phase::Cancelled) forgetClaims(points);
}

void EventDispatcher::deliverOneByOne(Phase phase, std::vector<Touch>& touches) {
  for (const auto& ranked : ranked(EventListener::Type::TouchOneByOne)) {
    auto& listener = static_cast<EventListenerTouchOneByOne&>(*ranked);
    for (size_t i = 0; i < touches.size();) {
      // Tested for each touch, not once per listener, because the handler's answer to the first
      // finger may disable or remove the listener before the second.
      if (!canReceive(listener)) break;  // an earlier handler may have switched it off
      const Touch& touch = touches[i];
      bool claimed = false;
      // Takes the node before the handler runs; a handler that removes its own listener clears
      // node_.
      const CallbackOwner::Scope owner(listener.node_, CallbackOwner::Kind::Input);
      if (phase == Phase::Began) {
        claimed = listener.onTouchBegan(touch);
        if (claimed) listener.claimed_.push_back(touch.getId());
      } else {
        auto& ids = listener.claimed_;
        const auto id = std::find(ids.begin(), ids.end(), touch.getId());
        claimed = id != ids.end();
        if (claimed) {
          // Erased before the handler is called: the handler may change claimed_, for instance by
          // blocking input, and that would leave the iterator invalid.
          if (phase != Phase::Moved) ids.erase(id);
          const auto& handler = phase == Phase::Moved   ? listener.onTouchMoved
                                : phase == Phase::Ended ? listener.onTouchEnded
                                                        : listener.onTouchCancelled;
          if (handler) handler(touch);
        }
      }
      if (claimed && listener.swallow_) {
        // The next touch moves into place i, so i stays. With touches 4 and 7, swallowing 4 leaves
        // 7 at index 0 for this same listener.
        touches.erase(touches.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        ++i;
      }
    }
    if (touches.empty()) return;
  }
}

// There are no claims here: a listener added while a finger is down hears its moves and end
// without having heard it begin. Every listener gets the same list, and none can take touches from
// it.
void EventDispatcher::deliverAllAtOnce(Phase phase, const std::vector<Touch>& touches) {
  for (const auto& ranked : ranked(EventListener::Type::TouchAllAtOnce)) {
    if (!canReceive(*ranked)) continue;
    auto& listener = static_cast<EventListenerTouchAllAtOnce&>(*ranked);
    const auto& handler = phase == Phase::Began   ? listener.onTouchesBegan
                          : phase == Phase::Moved ? listener.onTouchesMoved
                          : phase == Phase::Ended ? listener.onTouchesEnded
                                                  : listener.onTouchesCancelled;
    const CallbackOwner::Scope owner(listener.node_, CallbackOwner::Kind::Input);
    if (handler) handler(touches);
  }
}

void EventDispatcher::forgetClaims(const std::vector<TouchPoint>& points) {
  for (auto& listener : listeners_) {
    if (listener->type_ != EventListener::Type::TouchOneByOne) continue;
    std::erase_if(static_cast<EventListenerTouchOneByOne&>(*listener).claimed_, [&](int id) {
      return std::any_of(points.begin(), points.end(),
                         [id](const TouchPoint& p) { return p.id == id; });
    });
  }
}

void EventDispatcher::keyPressed(KeyCode key) { dispatchKey(key, true); }
void EventDispatcher::keyReleased(KeyCode key) { dispatchKey(key, false); }

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
  auto& held = keysPressedWhileBlocked_;
  if (blocked_) {
    if (pressed && std::find(held.begin(), held.end(), key) == held.end()) held.push_back(key);
    return;
  }
  if (!pressed) {
    const auto found = std::find(held.begin(), held.end(), key);
    if (found != held.end()) {
      held.erase(found);
      return;
    }
  }
  for (const auto& ranked : ranked(EventListener::Type::Keyboard)) {
    if (!canReceive(*ranked)) continue;
    auto& listener = static_cast<EventListenerKeyboard&>(*ranked);
    const auto& handler = pressed ? listener.onKeyPressed : listener.onKeyReleased;
    const CallbackOwner::Scope owner(listener.node_, CallbackOwner::Kind::Input);
    if (handler) handler(key);
    // Tested even when the listener has no handler for this direction, so one with only
    // onKeyPressed also stops releases. Listeners skipped above by canReceive() swallow nothing.
    if (listener.isSwallowKeys()) break;
  }
}

}  // namespace engine
