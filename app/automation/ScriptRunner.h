#pragma once
// Runs a parsed script against the game, interleaved with the frame loop:
//
//   while (!runner.finished()) {
//     if (!runner.runReady()) fail(runner.error());   // commands that take no time
//     double dt = std::min(kFrameSeconds, runner.pendingWait());
//     step the game by dt; runner.elapse(dt);
//   }
//
// so a wait of 0.5 s is 30 frames of 1/60 s, and the last frame of a wait takes what is left.
// The loop stays in charge of events and pacing (a window keeps answering while a script runs).
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/automation/Script.h"

namespace automation {

// What a script acts on; each host (the desktop program, the page) implements it on the real game.
class ScriptTarget {
 public:
  virtual ~ScriptTarget() = default;
  virtual void touchDown(engine::Vec2 design, int finger) = 0;
  virtual void touchMove(engine::Vec2 design, int finger) = 0;
  virtual void touchUp(engine::Vec2 design, int finger) = 0;
  virtual void keyBack() = 0;
  virtual void pause() = 0;
  virtual void resume() = 0;
  virtual void callHost(const std::string& entryPoint) = 0;
  virtual void setOnline(bool online) = 0;
  virtual void resize(int width, int height) = 0;
  // False with error set when no picture could be written.
  virtual bool screenshot(const std::string& file, std::string& error) = 0;
  virtual std::string stateLine() = 0;
  virtual std::vector<std::string> treeLines() = 0;
  // One JSON line of the frame counters so far (benchmarks read the differences).
  virtual std::string framesLine() = 0;
};

// Whether a screenshot comes in script from command `from` on before the next frame that draws
// (frames of a paused game draw nothing, so the scan goes on past pause/wait/resume).
bool screenshotBeforeNextFrame(const Script& script, size_t from);

// Where the lines of state and tree go, one call a line (without its newline).
using LineSink = std::function<void(const std::string& line)>;
// Each line and a newline to file, flushed, so a reader sees it at once.
LineSink writeLinesTo(std::FILE* file);

class ScriptRunner {
 public:
  // target is not owned.
  ScriptRunner(Script script, ScriptTarget& target, LineSink out);

  // Runs commands until one needs time to pass or the script ends. False when a command failed:
  // error() then says "script:LINE: message" and the runner stops.
  bool runReady();
  // Seconds the current wait still needs (0: none).
  double pendingWait() const { return wait_; }
  void elapse(double seconds);
  // Whether a screenshot will read the frame that elapses seconds now: the frame ends the wait
  // and a screenshot comes before the next frame that draws (frames of a paused game draw
  // nothing, so one taken after pause/wait/resume reads the frame before the pause).
  bool screenshotReads(double seconds) const;
  bool finished() const { return next_ >= script_.size() && wait_ <= 0; }
  // More commands after the last (a monkey writes its script as it goes); the commands run so far
  // are let go, so a script fed for hours stays small.
  void append(const Script& more);
  // The game has ended itself: the rest of the current wait and the commands before the next
  // relaunch are skipped, as a monkey's run skipped them. False when no relaunch follows.
  bool skipToRelaunch();
  // A relaunch is the next command: runReady stops before it, for the host to start the game
  // again in the same process and data folder and hand over what the script acts on now.
  bool relaunchDue() const;
  void relaunched(ScriptTarget& target);
  const std::string& error() const { return error_; }
  // The line of the command run last (0 before the first).
  int currentLine() const { return line_; }

 private:
  bool run(const Command& command);

  Script script_;
  ScriptTarget* target_;  // not owned; a relaunch hands over a new one
  LineSink out_;
  size_t next_ = 0;
  double wait_ = 0;
  bool paused_ = false;  // by the script's pause
  int line_ = 0;
  std::string error_;
};

}  // namespace automation
