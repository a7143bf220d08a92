#pragma once
// The automation runner in the page: the desktop's scripts (docs/automation.md) played in the
// browser, so the same scripts test the web build. The page's loader (automation.js) fetches the
// script named in the address from the page's own origin before the game starts; this side runs
// it on the game's clock, in frames of 1/60 s of game time whatever the display's rate or the
// machine's speed, with every command carried out as on the desktop (SessionScriptTarget), so a
// run is the desktop's, frame for frame. The event log, the state and tree lines and the
// screenshots (PNG files in the page's memory) are read from window.numbers.
//
//   PageAutomation automation({...});           // before session.launch()
//   session.launch(); automation.launched();
//   each animation frame: pump input;
//                         automation.frame(realDt, [&](double dt) { session.step(dt); });
//
// Without a script in the address the game runs on the host's clock, and window.numbers still
// gives the event log and the dumps.
#include <cstdint>
#include <functional>
#include <optional>

#include "app/automation/ScriptRunner.h"
#include "app/script_target/SessionScriptTarget.h"

namespace web {

// Whether the page was opened with a script (its loader fetched one).
bool pageHasScript();

// The seed the address asks for (&seed=N); else 1 when it names a script, as the desktop
// program's --seed; else none (the page picks one).
std::optional<uint32_t> pageSeed();

class PageAutomation {
 public:
  // Nothing in target is owned; it needs a window. One automation at a time.
  explicit PageAutomation(automation::SessionScriptTargetDesc target);
  ~PageAutomation();
  PageAutomation(const PageAutomation&) = delete;
  PageAutomation& operator=(const PageAutomation&) = delete;

  // After the session's launch: the page's numbers.ready settles, and the script starts.
  void launched();
  // One animation callback of the page: step(realSeconds), the host's frame. While a script
  // runs, its frames of 1/60 s instead (the commands due before each), as many as fit in a few
  // milliseconds of the page's time: the game's clock is the script's, so the run is the same
  // however many frames a callback takes. Drawn are the frames a screenshot reads (kept for it)
  // and the first of each callback.
  void frame(double realSeconds, const std::function<void(double seconds)>& step);
  // Once the game has ended itself (the page then stops its frames).
  void gameEnded();
  // While a script runs: it alone moves the game's time and says whether the host is connected.
  bool scripted() const { return runner_.has_value(); }

  // For window.numbers (the C functions the page calls).
  app::GameSession& session() { return session_; }
  uint64_t frames() const { return frames_; }

 private:
  // The script ends: status "done", "ended" or "failed", told to the page.
  void stop(const char* status, const std::string& error);

  app::GameSession& session_;
  engine::SdlWindow& window_;
  automation::SessionScriptTarget target_;
  std::optional<automation::ScriptRunner> runner_;  // while a script runs
  uint64_t frames_ = 0;
};

}  // namespace web
