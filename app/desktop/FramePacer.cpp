/*
 * Keeps a frame loop on a fixed schedule by working with absolute due times, so the lateness of
 * one wake-up does not add to the next wait.
 */
#include "app/desktop/FramePacer.h"

#include <chrono>
#include <thread>

namespace desktop {

namespace {

using SteadyClock = std::chrono::steady_clock;

double secondsSince(SteadyClock::time_point origin, SteadyClock::time_point when) {
  return std::chrono::duration<double>(when - origin).count();
}

}  // namespace

FramePacer::Clock FramePacer::realClock() {
  const SteadyClock::time_point origin = SteadyClock::now();
  return {.now = [origin] { return secondsSince(origin, SteadyClock::now()); },
          .sleepUntil =
              [origin](double seconds) {
                std::this_thread::sleep_until(origin +
                                              std::chrono::duration_cast<SteadyClock::duration>(
                                                  std::chrono::duration<double>(seconds)));
              }};
}

// due_ and lastStart_ are set from clock_, so clock_ must stay declared before them in the class.
FramePacer::FramePacer(double periodSeconds, Clock clock)
    : period_(periodSeconds), clock_(std::move(clock)), due_(clock_.now()), lastStart_(due_) {}

double FramePacer::waitForNextFrame() {
  due_ += period_;
  const double now = clock_.now();
  // With a period of 10 ms and a frame due at 100, a call at 105 returns at once and keeps the
  // schedule, while one at 115 makes 115 the new due time.
  if (now > due_ + period_) {
    due_ = now;
  } else if (now < due_) {
    clock_.sleepUntil(due_);
  }
  const double start = clock_.now();
  const double dt = start - lastStart_;
  lastStart_ = start;
  return dt;
}

}  // namespace desktop
