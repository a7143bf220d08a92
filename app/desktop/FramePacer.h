#pragma once
// The window's frame schedule. Frame n is due at start + n * period, and after a frame the loop
// sleeps until the next one is due, not for a period from the frame's own start: a wake-up that
// comes late (the kernel's timer slack, a loaded machine) is paid back by a shorter wait next
// time, so the rate holds at 1 / period. A loop that falls more than a frame behind (a stall, a
// dragged window) starts the schedule afresh from then instead of rushing frames to catch up.
// Where the display has vsync, presenting waits for it and the waits here shrink to nothing.
//
//   FramePacer pacer(1.0 / 60, FramePacer::realClock());
//   for (;;) { double dt = pacer.waitForNextFrame(); pump events; step the game by dt; }
#include <functional>

namespace desktop {

class FramePacer {
 public:
  // Seconds on a monotonic clock, and a sleep until such a time (it may wake late).
  struct Clock {
    std::function<double()> now;
    std::function<void(double)> sleepUntil;
  };
  static Clock realClock();

  // The schedule starts now.
  FramePacer(double periodSeconds, Clock clock);

  // Sleeps until the next frame is due. Returns the seconds since the previous call returned (or
  // since the schedule started): the dt of the frame about to run.
  double waitForNextFrame();

 private:
  double period_;
  Clock clock_;
  double due_;        // when the last frame was due
  double lastStart_;  // when the last call returned
};

}  // namespace desktop
