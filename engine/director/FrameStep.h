#pragma once
// One frame of the game, the same for every host. The window's loop, the headless runner and the
// browser's animation callback each pump their input into the event dispatcher, then call step
// once with the frame's dt:
//
//   FrameStep frames;
//   while (running) {
//     pump the host's events;            // touches and keys reach the dispatcher here
//     frames.step(dt);                   // dt from the host's clock: real time, or 1/60 s
//     pace (a window waits for its next deadline; the browser returns to its event loop)
//   }
//
// A step never waits or blocks, so a host that is called back once per frame runs it as it is.
// The host owns the clock that picks dt and the pacing between frames. The step moves the game's
// time by dt (what the event log stamps, so the same dts give the same log byte for byte), then
// runs the director's frame: posted calls, timers, actions, the scene switch, then drawing.
namespace engine {

class FrameStep {
 public:
  // Seconds of game time: the sum of every step's dt.
  double now() const { return now_; }
  // One frame. False, with a log line and nothing run, for a negative or non-finite dt.
  bool step(double dt);
  // Steps of frameSeconds until seconds have passed; the last one takes what is left. As
  // scripts and tests move time: with no host clock, every frame is the same length.
  void advance(double seconds, double frameSeconds);

 private:
  double now_ = 0;
};

}  // namespace engine
