#pragma once
// The real game, booted for any host: the window, the headless driver and runner, the browser.
// A session owns the engine's run (the frame step and the event log stamped with its time, the
// random seed, the folders, the view) and the game's services (settings store, font service, the
// desktop stand-in host), each installed as the engine's current one (engine::Installed), and
// GameApp. The host brings the devices (renderer, audio, platform services) and installs them the
// same way before launch; then, once per frame, it pumps its input and calls step:
//
//   GameSession session({.size = drawable, .seed = 7, .dataFolder = folder});
//   install the renderer, audio and platform services
//   session.launch();                              // GameApp's launch, then its first frame
//   while (!Director::getInstance()->isEndRequested()) { pump input; session.step(dt); }
//
// With the same seed, the same input and the same dts, two sessions give the same event log byte
// for byte. The session owns the engine while it lives: it starts from a fresh director and game
// state, and tears them down again. One session at a time.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/EventLog.h"
#include "engine/base/Size.h"
#include "engine/director/FrameStep.h"
#include "engine/services/Installed.h"

namespace engine {
class FontService;
class HostPort;
class SettingsStore;
}  // namespace engine

namespace game {
class GameApp;
}

namespace app {

class DesktopHost;

struct GameSessionDesc {
  engine::Size size{1024, 768};           // the visible size, in pixels
  uint32_t seed = 1;                      // of the shared random source
  std::string dataFolder;                 // the writable folder, where the settings live
  std::vector<std::string> assetFolders;  // searched in order; empty: builtInAssetFolders()
  std::FILE* events = nullptr;            // also write the event log here as JSON lines
  bool online = true;  // what the stand-in host answers when asked for a connection
};

class GameSession {
 public:
  // The length of a frame where the host does not measure one (headless, scripts, launch).
  static constexpr double kFrameSeconds = 1.0 / 60;

  explicit GameSession(const GameSessionDesc& desc);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // GameApp's launch (once), then the frame of kFrameSeconds at whose end the first scene enters.
  bool launch();
  // One frame of dt (FrameStep::step).
  void step(double dt) { frames_.step(dt); }
  // Seconds of game time.
  double now() const { return frames_.now(); }
  engine::FrameStep& frames() { return frames_; }
  // As the platform calls the app when it goes to the background and comes back.
  void pause();
  void resume();

  engine::EventLog& events() { return events_; }
  engine::SettingsStore& settings() { return *settings_; }
  game::GameApp& app() { return *app_; }
  // The desktop stand-in host: records every host call as a "host" event.
  DesktopHost& host() { return *host_; }

 private:
  engine::FrameStep frames_;
  engine::EventLog events_;
  engine::EventLog* previousLog_ = nullptr;
  bool launched_ = false;
  std::unique_ptr<engine::SettingsStore> settings_;
  engine::Installed<engine::SettingsStore> installedSettings_;
  std::unique_ptr<engine::FontService> fonts_;
  engine::Installed<engine::FontService> installedFonts_;
  std::unique_ptr<DesktopHost> host_;
  engine::Installed<engine::HostPort> installedHost_;
  std::unique_ptr<game::GameApp> app_;
};

// The repository's override folder, then the generated assets of this build.
std::vector<std::string> builtInAssetFolders();

}  // namespace app
