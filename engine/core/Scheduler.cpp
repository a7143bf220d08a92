/*
 * Runs timers and per-frame updates for opaque targets. updates_ and timers_ own the Timer
 * objects, while byTarget_ holds plain pointers to the same objects for finding, pausing and
 * cancelling by target. Cancelling drops a timer from byTarget_ at once but only flags it in its
 * owning list; compact() frees it before or after the walks in update(). Pointers and references
 * held during a walk therefore stay valid whatever a call-back cancels.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/CallbackOwner.h"

namespace engine {

struct Scheduler::Timer {
  Callback callback;
  const void* target = nullptr;
  std::string key;
  double interval = 0;
  unsigned repeat = kRepeatForever;
  double delay = 0;
  double elapsed = 0;
  // Counted only when repeat is finite.
  unsigned fired = 0;
  int priority = 0;
  bool isUpdate = false;
  bool waiting = false;  // still in its delay
  bool paused = false;
  bool removed = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::schedule(Callback callback, const void* target, double interval, unsigned repeat,
                         double delay, bool paused, std::string_view key) {
  if (!callback) {
    Log::error("Scheduler: timer \"%.*s\" has no call-back; not scheduled",
               static_cast<int>(key.size()), key.data());
    return;
  }
  // The replacement joins the end of timers_, so it loses the old timer's place in the firing
  // order.
  if (Timer* old = find(key, target)) remove(old);
  auto timer = std::make_unique<Timer>();
  timer->callback = std::move(callback);
  timer->target = target;
  timer->key = key;
  timer->interval = std::max(0.0, interval);
  timer->repeat = repeat;
  timer->delay = std::max(0.0, delay);
  timer->waiting = timer->delay > 0;
  timer->paused = paused;
  byTarget_[target].push_back(timer.get());
  timers_.push_back(std::move(timer));
}

void Scheduler::schedule(Callback callback, const void* target, double interval, bool paused,
                         std::string_view key) {
  schedule(std::move(callback), target, interval, kRepeatForever, 0, paused, key);
}

void Scheduler::unschedule(std::string_view key, const void* target) {
  if (Timer* timer = find(key, target)) remove(timer);
}

bool Scheduler::isScheduled(std::string_view key, const void* target) const {
  return find(key, target) != nullptr;
}

void Scheduler::scheduleUpdate(Callback callback, const void* target, int priority, bool paused) {
  if (!callback) {
    Log::error("Scheduler: per-frame update without a call-back; not scheduled");
    return;
  }
  unscheduleUpdate(target);
  auto timer = std::make_unique<Timer>();
  timer->callback = std::move(callback);
  timer->target = target;
  timer->priority = priority;
  timer->isUpdate = true;
  timer->paused = paused;
  byTarget_[target].push_back(timer.get());
  // upper_bound places equal priorities in order of arrival: adding 0 to 0, 0, 5 inserts before
  // the 5.
  const auto after = std::upper_bound(updates_.begin(), updates_.end(), priority,
                                      [](int p, const auto& t) { return p < t->priority; });
  updates_.insert(after, std::move(timer));
}

void Scheduler::unscheduleUpdate(const void* target) {
  const auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return;
  for (Timer* timer : it->second) {
    if (timer->isUpdate) {
      remove(timer);
      // remove() has changed the vector being walked and may have erased its map entry, so the
      // loop cannot go on.
      return;
    }
  }
}

void Scheduler::unscheduleAllForTarget(const void* target) {
  const auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return;
  // A copy, because remove() shrinks the target's vector and erases the entry with its last timer.
  const std::vector<Timer*> timers = it->second;
  for (Timer* timer : timers) remove(timer);
}

// Marks only the timers the target has now; one scheduled later follows its own paused argument.
void Scheduler::pauseTarget(const void* target) {
  if (const auto it = byTarget_.find(target); it != byTarget_.end()) {
    for (Timer* timer : it->second) timer->paused = true;
  }
}

void Scheduler::resumeTarget(const void* target) {
  if (const auto it = byTarget_.find(target); it != byTarget_.end()) {
    for (Timer* timer : it->second) timer->paused = false;
  }
}

// The first timer answers for the whole target; a target without timers counts as not paused.
bool Scheduler::isTargetPaused(const void* target) const {
  const auto it = byTarget_.find(target);
  return it != byTarget_.end() && !it->second.empty() && it->second.front()->paused;
}

size_t Scheduler::timerCount() const {
  size_t count = 0;
  for (const auto& [target, timers] : byTarget_) count += timers.size();
  return count;
}

void Scheduler::update(double dt) {
  if (needsCompaction_) compact();
  updating_ = true;
  // Only what existed when the frame began runs in it: later arrivals start next frame.
  // Updates are kept sorted, so one added meanwhile may shift the others: walk a copy.
  frameUpdates_.clear();
  for (const auto& timer : updates_) frameUpdates_.push_back(timer.get());
  for (Timer* timer : frameUpdates_) {
    // An earlier call-back in this walk may have removed or paused this one.
    if (timer->removed || timer->paused) continue;
    const CallbackOwner::Scope owner(timer->target, CallbackOwner::Kind::Timer);
    timer->callback(static_cast<float>(dt));
  }
  const size_t timerCount = timers_.size();
  for (size_t i = 0; i < timerCount; ++i) {
    // A call-back may grow timers_ and move its slots, but the Timer stays where it is on the
    // heap, so the reference holds.
    Timer& timer = *timers_[i];
    if (!timer.removed && !timer.paused) fire(timer, dt);
  }
  updating_ = false;
  if (needsCompaction_) compact();
}

Scheduler::Timer* Scheduler::find(std::string_view key, const void* target) const {
  const auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return nullptr;
  for (Timer* timer : it->second) {
    if (!timer->isUpdate && timer->key == key) return timer;
  }
  return nullptr;
}

// The timer must not have been removed already, since its byTarget_ entry is used unchecked.
void Scheduler::remove(Timer* timer) {
  const auto it = byTarget_.find(timer->target);
  std::erase(it->second, timer);
  if (it->second.empty()) byTarget_.erase(it);
  timer->removed = true;
  // A timer may be removed from inside its own call-back, so its slot goes in compact(), in one
  // pass for however many were removed; outside update() no call-back is running.
  if (!updating_) timer->callback = nullptr;
  needsCompaction_ = true;
}

// With delay 1, interval 0.25 and a first dt of 1.3, it fires with 1.0, keeps 0.3, fires again
// with 0.25 and carries 0.05 over.
void Scheduler::fire(Timer& timer, double dt) {
  timer.elapsed += dt;
  if (timer.waiting) {
    if (timer.elapsed < timer.delay - kTimeEpsilon) return;
    // The tolerance admits an elapsed slightly below the delay, hence the clamp at zero.
    timer.elapsed = std::max(0.0, timer.elapsed - timer.delay);
    timer.waiting = false;
    if (!trigger(timer, timer.delay)) return;
    if (timer.interval <= 0) return;  // a per-frame timer fired for this frame already
  }
  if (timer.interval <= 0) {
    // Passes elapsed rather than dt, so the first firing after a delay's own also includes the
    // time left over from it.
    trigger(timer, timer.elapsed);
    timer.elapsed = 0;
    return;
  }
  while (timer.elapsed >= timer.interval - kTimeEpsilon) {
    // Deducted before the call, so a timer paused by its own call-back keeps just the unused time
    // for when it resumes.
    timer.elapsed = std::max(0.0, timer.elapsed - timer.interval);
    if (!trigger(timer, timer.interval)) return;
  }
}

bool Scheduler::trigger(Timer& timer, double dt) {
  {
    const CallbackOwner::Scope owner(timer.target, CallbackOwner::Kind::Timer);
    timer.callback(static_cast<float>(dt));
  }
  // Comes first because the call-back may have cancelled its own timer, which must not reach
  // remove() twice.
  if (timer.removed) return false;
  // Compares before counting: with repeat 2, fired is 0, 1, then 2, and the third call ends the
  // timer.
  if (timer.repeat != kRepeatForever && timer.fired++ >= timer.repeat) {
    remove(&timer);
    return false;
  }
  return !timer.paused;
}

void Scheduler::compact() {
  const auto removed = [](const auto& t) { return t->removed; };
  std::erase_if(updates_, removed);
  std::erase_if(timers_, removed);
  needsCompaction_ = false;
}

}  // namespace engine
