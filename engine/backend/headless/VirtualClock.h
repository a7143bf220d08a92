#pragma once
// The headless backend's time: it stands still until the caller moves it, by exact amounts, so
// that a test or a script decides every frame's dt and two runs see the same times. The event log
// stamps events with now().
namespace engine {

class VirtualClock {
 public:
  // Seconds since the clock was made.
  double now() const { return now_; }
  // Moves time forward. A negative or non-finite amount is refused with a log line.
  bool advance(double seconds);

 private:
  double now_ = 0;
};

}  // namespace engine
