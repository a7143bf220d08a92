#pragma once
// Boots the real GameApp on the headless backend, so that a test plays the game as a child would:
// through touches at screen positions, the back key, pause and resume, on the virtual clock.
//
//   GameDriver driver({.size = {1024, 768}, .seed = 7});
//   driver.advance(1.0);                          // 60 frames of 1/60 s
//   engine::Node* play = driver.find({.picture = "play.png"});
//   driver.tap(driver.designCentre(*play));       // down and up at the node's centre
//   EXPECT_EQ(driver.events().count("route"), 2u);
//
// Coordinates given to tap/drag are design coordinates (1024 x 768), mapped through scaleX and
// scaleY onto the visible area, so one test serves every size. A driver owns the engine while it
// lives: a game session (app/session) in its data folder, on the headless devices (null renderer,
// recording audio and platform services); it tears all of it down again. One driver at a time.
#include <memory>
#include <string>
#include <vector>

#include "app/driver/NodeQuery.h"
#include "app/session/GameSession.h"
#include "engine/backend/headless/HeadlessDevices.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/core/KeyCode.h"

namespace engine {
class Node;
}  // namespace engine

namespace driver {

struct GameDriverDesc {
  engine::Size size{1024, 768};
  uint32_t seed = 1;
  // The writable folder; empty: a fresh temporary folder, removed with the driver. Give the same
  // folder to a second driver to see a second start of the app.
  std::string dataFolder;
  // Searched in order; empty: app::builtInAssetFolders().
  std::vector<std::string> assetFolders;
  std::FILE* events = nullptr;  // also write the event log here as JSON lines
  bool launch = true;           // run GameApp's launch at construction
  bool online = true;           // what the stand-in host answers when asked for a connection
};

class GameDriver {
 public:
  static constexpr double kFrameSeconds = app::GameSession::kFrameSeconds;

  explicit GameDriver(GameDriverDesc desc = {});
  ~GameDriver();
  GameDriver(const GameDriver&) = delete;
  GameDriver& operator=(const GameDriver&) = delete;

  // Runs GameApp's launch (once).
  bool launch();
  // One frame of dt.
  void step(double dt) { session_->step(dt); }
  // Frames of 1/60 s until seconds have passed (the last frame takes the rest).
  void advance(double seconds);
  // Seconds of game time.
  double now() const { return session_->now(); }

  // --- Input, in design coordinates -------------------------------------------------------
  void touchDown(engine::Vec2 design, int finger = 0);
  void touchMove(engine::Vec2 design, int finger = 0);
  void touchUp(engine::Vec2 design, int finger = 0);
  // Down, one frame, up, one frame.
  void tap(engine::Vec2 design);
  void tap(float x, float y) { tap({x, y}); }
  // Down at from, moves over steps frames to to, up there.
  void drag(engine::Vec2 from, engine::Vec2 to, int steps = 10);
  void key(engine::KeyCode code);
  void back() { key(engine::KeyCode::Back); }
  void pause();
  void resume();

  // --- The scene --------------------------------------------------------------------------
  // Nodes of the running scene that match, in drawing order.
  std::vector<engine::Node*> findAll(const NodeQuery& query) const;
  // The first match, or null.
  engine::Node* find(const NodeQuery& query) const;
  // The centre of the node's world bounding box, in design coordinates: where to tap it.
  engine::Vec2 designCentre(const engine::Node& node) const;
  // The running scene's class name ("TransitionFade" during a fade).
  std::string runningSceneName() const;

  // --- Mapping ----------------------------------------------------------------------------
  engine::Vec2 toScene(engine::Vec2 design) const;
  engine::Vec2 toDesign(engine::Vec2 scene) const;

  engine::EventLog& events() { return session_->events(); }
  engine::NullRenderer& renderer() { return devices_->renderer(); }
  engine::RecordingAudioEngine& audio() { return devices_->audio(); }
  engine::SettingsStore& settings() { return session_->settings(); }
  game::GameApp& app() { return session_->app(); }
  // The desktop stand-in host: records every host call as a "host" event.
  app::DesktopHost& host() { return session_->host(); }
  const std::string& dataFolder() const { return dataFolder_; }

 private:
  GameDriverDesc desc_;
  std::string dataFolder_;
  bool ownsDataFolder_ = false;
  std::unique_ptr<app::GameSession> session_;
  std::unique_ptr<engine::HeadlessDevices> devices_;
};

}  // namespace driver
