#pragma once
// The `numbers` program's session: the real game in an SDL window, or headless on SDL's
// off-screen driver, with the automation runner on top.
//
// Windowed, the game hears the mouse, fingers and keys, plays sound through the mixer and opens
// links in the browser; frames follow real time on a fixed schedule of 60 a second (FramePacer),
// presented on vsync where the display has it. Headless, the game's time moves only by the
// frames, silent and recorded, one 1/60 s frame after the other as fast as the machine goes.
// Headless frames go through GL only where a screenshot reads them (or all of them with --draw
// every), each finished before the next, so screenshots need no display. A script's frames are
// always 1/60 s of game time, so a script gives the same run either way.
#include <cstdio>
#include <memory>
#include <optional>

#include "app/automation/Script.h"
#include "app/desktop/Options.h"
#include "engine/services/Installed.h"

namespace app {
class GameSession;
}

namespace automation {
class SessionScriptTarget;
}

namespace engine {
class AudioEngine;
class HeadlessDevices;
class HttpClient;
class PlatformServices;
class SdlAudioEngine;
class SdlInput;
class SdlPlatform;
class SdlWindow;
}  // namespace engine

namespace desktop {

class DesktopGame final {
 public:
  // Null with a log line when the window or the event log file cannot be opened.
  // script (may be null) is the one run() will be given: which of its frames are looked at
  // decides what is drawn.
  static std::unique_ptr<DesktopGame> create(const Options& options,
                                             const automation::Script* script);
  ~DesktopGame();

  // Plays until the window is closed, the game ends itself, or the script has finished (unless
  // --keep-open). Returns the exit status: 0, or 1 when a script command failed.
  int run(std::optional<automation::Script> script);
  // The monkey's run (--monkey): 0 when its events are done, 3 when its watch found something
  // (MonkeyWatch); a replay script is left only for a failed run. When the game ends itself the
  // run goes on in a game started again, as a child starts it again.
  int runMonkey();

 private:
  explicit DesktopGame(const Options& options);
  bool start(const automation::Script* script);
  // Everything start made but the window and the event log file.
  void stopGame();
  // The game ended itself: it starts again in the same process and data folder, as a child
  // starts it again. False with a log line when it could not.
  bool relaunch();
  // In a window, or headless with --draw every.
  bool drawsEveryFrame() const;
  // The HTTP client on libcurl and the feed host, unless --feed none.
  void startFeed();
  // False when the program should end (window closed, interrupted).
  bool pumpEvents();
  // One frame of dt, drawn when a screenshot reads it (or always, when every frame is drawn).
  void step(double dt, bool read);
  void onWindowResized();
  void enterBackground();
  void enterForeground();

  Options options_;
  std::FILE* events_ = nullptr;
  std::unique_ptr<engine::SdlWindow> window_;  // null headless without screenshots
  std::unique_ptr<app::GameSession> session_;
  std::unique_ptr<engine::HeadlessDevices> headlessDevices_;  // headless only
  std::unique_ptr<engine::SdlAudioEngine> audio_;
  engine::Installed<engine::AudioEngine> installedAudio_;
  std::unique_ptr<engine::SdlPlatform> platform_;
  engine::Installed<engine::PlatformServices> installedPlatform_;
  std::unique_ptr<engine::SdlInput> input_;
  std::unique_ptr<engine::HttpClient> http_;  // null with --feed none
  engine::Installed<engine::HttpClient> installedHttp_;
  std::unique_ptr<automation::SessionScriptTarget> scriptTarget_;  // what scripts act on
  bool inBackground_ = false;
};

}  // namespace desktop
