#pragma once
// What a script does, carried out on a game session in an SDL host: the program's window (or its
// headless run) and the browser's page both hand their scripts to this, so a script means the
// same on each.
//
// Fingers go in as a touch screen's SDL finger events through the host's own input, so they take
// the path of real touches; the back key goes to the dispatcher; pause and resume are the app
// going to the background and back; screenshots read the window renderer's last kept frame (the
// host keeps the frames a screenshot reads) and are written as PNG files; state and tree are the
// dumps of app/driver.
#include <functional>
#include <string>
#include <vector>

#include "app/automation/ScriptRunner.h"

namespace app {
class GameSession;
}

namespace engine {
class SdlInput;
class SdlWindow;
}  // namespace engine

namespace automation {

// How the host's entry points are called: from a thread of their own, as a phone's host does,
// or on the game's thread where there is no other (a page). Entry points run on the game's next
// frame either way, so a script's run is the same.
enum class HostCalls { FromAThread, OnTheGameThread };

struct SessionScriptTargetDesc {
  app::GameSession& session;
  engine::SdlInput& input;
  engine::SdlWindow* window = nullptr;  // null: no window (headless without screenshots)
  HostCalls hostCalls = HostCalls::FromAThread;
  // After a resize, for the host to give the input and the director their new sizes.
  std::function<void()> onResized;
};

class SessionScriptTarget final : public ScriptTarget {
 public:
  // Nothing in desc is owned; all of it outlives the target.
  explicit SessionScriptTarget(SessionScriptTargetDesc desc) : desc_(std::move(desc)) {}

  void touchDown(engine::Vec2 design, int finger) override;
  void touchMove(engine::Vec2 design, int finger) override;
  void touchUp(engine::Vec2 design, int finger) override;
  void keyBack() override;
  void pause() override;
  void resume() override;
  void callHost(const std::string& entryPoint) override;
  void setOnline(bool online) override;
  void resize(int width, int height) override;
  bool screenshot(const std::string& file, std::string& error) override;
  std::string stateLine() override;
  std::vector<std::string> treeLines() override;
  std::string framesLine() override;

 private:
  void fingerEvent(uint32_t type, engine::Vec2 design, int finger);

  SessionScriptTargetDesc desc_;
};

}  // namespace automation
