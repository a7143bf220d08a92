#pragma once
// An automation script: one command a line, run in order on the game's clock.
//
//   # boot, open the picker, look at it
//   wait 3
//   tap 512 200          design coordinates (1024 x 768, y up)
//   screenshot picker.png
//
// Commands: wait SECONDS, tap X Y, down X Y [FINGER], move X Y [FINGER], up X Y [FINGER],
// key back, pause, resume, host NAME, net online|offline, size WIDTH HEIGHT, screenshot FILE,
// state, tree, frames, relaunch (the game ended itself: it starts again in the same data folder,
// as a child starts it again; a monkey's replay has one wherever the monkey's game ended). '#'
// starts a comment; blank lines are skipped. tap and key back take one frame after each press and
// release, as a finger would; down, move and up take no time (the next wait lets frames pass).
// FINGER is 0 to 9 (default 0): fingers down together are separate touches, as on a touch screen.
// size resizes the window (pixels, 320 to 4096 each way).
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/Vec2.h"

namespace automation {

enum class CommandKind {
  Wait,
  Down,
  Move,
  Up,
  KeyBack,
  Pause,
  Resume,
  Host,
  Net,
  Size,
  Screenshot,
  State,
  Tree,
  Frames,
  Relaunch
};

struct Command {
  CommandKind kind = CommandKind::Wait;
  int line = 0;
  double seconds = 0;  // Wait
  engine::Vec2 point;  // Down, Move, Up (design coordinates); Size (width, height in pixels)
  int finger = 0;      // Down, Move, Up
  std::string text;    // Host: entry point; Screenshot: file
  bool online = true;  // Net
};

struct ScriptError {
  int line = 0;
  std::string message;
  // "script:LINE: message", the form the runner prints on stderr.
  std::string toString() const;
};

using Script = std::vector<Command>;

// The commands of a script, with tap and key back spelled out as presses, releases and one-frame
// waits; or the first bad line.
std::variant<Script, ScriptError> parseScript(std::string_view text);

// One frame of the game's loop: what tap and key back wait between press and release.
inline constexpr double kFrameSeconds = 1.0 / 60;
// A longer wait is taken for a typing error.
inline constexpr double kMaxWaitSeconds = 3600;
inline constexpr int kFingers = 10;
inline constexpr int kMinWindowPixels = 320;
inline constexpr int kMaxWindowPixels = 4096;

}  // namespace automation
