#pragma once
// The game in a browser page: the real game on a WebGL canvas through the same engine layers as
// the desktop's window (SdlWindow, SdlInput, SdlAudioEngine, TtfFontService), with the HTTP
// transport on fetch(), the writable folder kept in IndexedDB and links through the page.
//
// The browser drives the frames: each animation frame pumps SDL's events (touches arrive as SDL
// finger events, several at once), then runs the session's step (app::GameSession, as every host
// does) for the real time since the last frame (at most kMaxRealFrameSeconds after a stall, a
// hidden tab), then returns to the page. Nothing blocks it. Sound starts with the first touch or
// click, as browsers allow (SDL resumes its audio context on the first gesture). Links open in a
// new tab (WebPlatform), behind the parental gate when it is on, like any link of the game. The
// host's connection flag follows the browser's. A hidden tab pauses the game at once (its sound,
// and its play time stored), as an app sent to the background. A script named in the address
// (PageAutomation) moves the time by its own frames of 1/60 s instead, silent and recorded, as
// headless on the desktop.
#include <memory>
#include <string>

#include "engine/base/Size.h"
#include "engine/services/Installed.h"

namespace app {
class GameSession;
}

namespace engine {
class AudioEngine;
class HttpClient;
class PlatformServices;
class SdlInput;
class SdlWindow;
class WebPlatform;
}  // namespace engine

namespace web {

class PageAutomation;

struct WebGameDesc {
  std::string assetFolder;  // the shipped assets, packaged with the page
  std::string dataFolder;   // the writable folder (IndexedDB-backed)
  std::string feedHost;     // the promotion feed's host with scheme; "none": no feed
};

class WebGame {
 public:
  // Null with a log line when the canvas gives no WebGL context.
  static std::unique_ptr<WebGame> create(const WebGameDesc& desc);
  ~WebGame();
  WebGame(const WebGame&) = delete;
  WebGame& operator=(const WebGame&) = delete;

  // Hands the frames to the browser's animation callback; returns at once.
  void runInBrowser();
  // One animation frame: events, then a frame of dt seconds.
  void frame(double dt);

 private:
  WebGame() = default;
  bool start(const WebGameDesc& desc);
  void pumpEvents();
  void onCanvasResized();
  void setInBackground(bool background);

  std::unique_ptr<engine::SdlWindow> window_;
  std::unique_ptr<app::GameSession> session_;
  std::unique_ptr<engine::AudioEngine> audio_;
  engine::Installed<engine::AudioEngine> installedAudio_;
  std::unique_ptr<engine::WebPlatform> platform_;
  engine::Installed<engine::PlatformServices> installedPlatform_;
  std::unique_ptr<engine::SdlInput> input_;
  std::unique_ptr<engine::HttpClient> http_;  // null without a feed
  engine::Installed<engine::HttpClient> installedHttp_;
  std::unique_ptr<PageAutomation> automation_;  // the scripts of the page's address
  double lastFrameMs_ = 0;
  bool inBackground_ = false;
};

}  // namespace web
