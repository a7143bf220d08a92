#pragma once
// Timed call-backs of the main loop.
//
// Each frame update(dt) first calls the per-frame updates (by priority, lower first), then the
// timers in the order they were scheduled. A timer keeps the time it has not used yet:
//
//   elapsed += dt
//   while (elapsed >= interval) { callback(interval); elapsed -= interval; }
//
// so a 0.01 s timer fires 100 times per second at any frame rate, and the fractions carry over.
// An interval of 0 means once per frame with the frame's dt. A delay postpones the first firing.
//
// Targets are opaque keys (a node's address); the scheduler never dereferences them. Scheduling,
// replacing or cancelling any timer, including the one that is firing, is safe inside call-backs;
// a timer scheduled during update() starts counting in the next frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// Durations within this of a boundary count as reaching it (float durations, summed frames).
inline constexpr double kTimeEpsilon = 1e-6;
// Timer repeat count meaning "until cancelled".
inline constexpr unsigned kRepeatForever = 0xFFFFFFFEu;

class Scheduler {
 public:
  using Callback = std::function<void(float dt)>;

  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // repeat: firings after the first (kRepeatForever: until cancelled). A timer with the same
  // target and key is replaced. paused: start paused (a node not in the running scene).
  void schedule(Callback callback, const void* target, double interval, unsigned repeat,
                double delay, bool paused, std::string_view key);
  void schedule(Callback callback, const void* target, double interval, bool paused,
                std::string_view key);
  void unschedule(std::string_view key, const void* target);
  bool isScheduled(std::string_view key, const void* target) const;

  // Per-frame call-back before all timers; one per target (a second call replaces it).
  void scheduleUpdate(Callback callback, const void* target, int priority, bool paused);
  void unscheduleUpdate(const void* target);

  // Timers and updates of the target.
  void unscheduleAllForTarget(const void* target);
  void pauseTarget(const void* target);
  void resumeTarget(const void* target);
  bool isTargetPaused(const void* target) const;

  void update(double dt);

  size_t timerCount() const;

 private:
  struct Timer;
  Timer* find(std::string_view key, const void* target) const;
  void remove(Timer* timer);
  void fire(Timer& timer, double dt);
  // Calls the timer; false when it must not fire again this frame (removed, paused or used up).
  bool trigger(Timer& timer, double dt);
  void compact();

  std::vector<std::unique_ptr<Timer>> updates_;  // sorted by priority, stable
  std::vector<std::unique_ptr<Timer>> timers_;   // in scheduling order
  std::unordered_map<const void*, std::vector<Timer*>> byTarget_;
  std::vector<Timer*> frameUpdates_;  // the updates of the frame being run
  bool updating_ = false;
  bool needsCompaction_ = false;
};

}  // namespace engine
