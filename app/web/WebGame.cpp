#include "app/web/WebGame.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "app/host/DesktopHost.h"
#include "app/session/GameSession.h"
#include "app/web/PageAutomation.h"
#include "engine/backend/headless/RecordingAudioEngine.h"
#include "engine/backend/sdl/SdlAudioEngine.h"
#include "engine/backend/sdl/SdlInput.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/backend/web/FetchTransport.h"
#include "engine/backend/web/WebPlatform.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/services/HttpClient.h"
#include "game/popups/PromotionFeed.h"

namespace web {
namespace {

// Longest frame step of the real clock: after a stall or a hidden tab the game moves on by this
// much rather than jumping ahead.
constexpr double kMaxRealFrameSeconds = 0.1;

// Events kept in memory (nothing reads older ones back), so a long play does not keep growing.
constexpr size_t kEventsInMemory = 4096;

// The canvas the page gives the game, as SDL's emscripten video driver names it.
constexpr const char* kCanvas = "#canvas";

engine::Director& director() { return *engine::Director::getInstance(); }

// What the browser knows of the network: false means surely offline.
EM_JS(int, numbers_browser_online, (), { return navigator.onLine ? 1 : 0; });

// The canvas's size on the page, in CSS pixels; SDL makes its drawable that many device pixels.
engine::Size canvasCssSize() {
  double width = 0, height = 0;
  emscripten_get_element_css_size(kCanvas, &width, &height);
  return {float(std::max(1.0, width)), float(std::max(1.0, height))};
}

}  // namespace

std::unique_ptr<WebGame> WebGame::create(const WebGameDesc& desc) {
  std::unique_ptr<WebGame> game(new WebGame());
  if (!game->start(desc)) return nullptr;
  return game;
}

bool WebGame::start(const WebGameDesc& desc) {
  const engine::Size css = canvasCssSize();
  window_ = engine::SdlWindow::create({.title = "Numbers",
                                       .width = int(css.width),
                                       .height = int(css.height),
                                       .renderer = engine::WindowRendererKind::Gl});
  if (!window_) return false;
  session_ = std::make_unique<app::GameSession>(
      app::GameSessionDesc{.size = window_->drawableSize(),
                           .seed = pageSeed().value_or(uint32_t(emscripten_get_now())),
                           .dataFolder = desc.dataFolder,
                           .assetFolders = {desc.assetFolder},
                           .online = true});
  session_->events().setMemoryLimit(kEventsInMemory);
  // Frames are read back only for a screenshot; reading every one costs a GPU round trip.
  window_->renderer().setKeepFrames(false);
  window_->renderer().setDrawScreen(true);
  director().setRenderer(&window_->renderer());
  if (pageHasScript()) {
    // A script's run is silent and recorded, as headless on the desktop: a browser plays nothing
    // before a gesture, and real playback follows the wall clock, not the script's frames (the
    // game asks whether a voice still sounds).
    audio_ = std::make_unique<engine::RecordingAudioEngine>(director().getFileUtils(),
                                                            [this] { return session_->now(); });
  } else {
    audio_ = std::make_unique<engine::SdlAudioEngine>(director().getFileUtils());
  }
  installedAudio_.install(*audio_);
  platform_ = std::make_unique<engine::WebPlatform>();
  installedPlatform_.install(*platform_);
  input_ = std::make_unique<engine::SdlInput>(director().getEventDispatcher());
  onCanvasResized();
  if (desc.feedHost != "none") {
    game::feed::settings().host = desc.feedHost;
    http_ = std::make_unique<engine::HttpClient>(engine::FetchTransport::create());
    installedHttp_.install(*http_);
  } else {
    engine::Log::info("promotion feed: off");
  }
  automation_ = std::make_unique<PageAutomation>(
      automation::SessionScriptTargetDesc{.session = *session_,
                                          .input = *input_,
                                          .window = window_.get(),
                                          .hostCalls = automation::HostCalls::OnTheGameThread,
                                          .onResized = [this] { onCanvasResized(); }});
  if (!session_->launch()) return false;
  automation_->launched();
  return true;
}

WebGame::~WebGame() {
  // As on the desktop: scenes first, while what they call is still there.
  if (session_) engine::Director::destroyInstance();
  installedHttp_.reset();
  http_.reset();
  installedAudio_.reset();
  installedPlatform_.reset();
  automation_.reset();
  input_.reset();
  session_.reset();
  audio_.reset();
  platform_.reset();
  window_.reset();
}

void WebGame::runInBrowser() {
  // A hidden tab gets no animation frames, so the game hears of it at once, from the browser's
  // event: it pauses its sound and stores its play time, since a hidden tab may be closed or
  // killed without another word.
  emscripten_set_visibilitychange_callback(
      this, false, [](int, const EmscriptenVisibilityChangeEvent* change, void* self) {
        static_cast<WebGame*>(self)->setInBackground(change->hidden != 0);
        return EM_FALSE;
      });
  lastFrameMs_ = emscripten_get_now();
  emscripten_set_main_loop_arg(
      [](void* self) {
        auto& game = *static_cast<WebGame*>(self);
        const double now = emscripten_get_now();
        const double dt = std::clamp((now - game.lastFrameMs_) / 1000, 0.0, kMaxRealFrameSeconds);
        game.lastFrameMs_ = now;
        game.frame(dt);
      },
      this, 0, false);
}

void WebGame::frame(double dt) {
  pumpEvents();
  if (director().isEndRequested()) {
    // A page cannot close itself: the game stops where it is.
    automation_->gameEnded();
    emscripten_cancel_main_loop();
    return;
  }
  // The game asks the host whether it is connected before it sends for the feed (a script says
  // so itself).
  if (!automation_->scripted()) session_->host().setOnline(numbers_browser_online() != 0);
  // A script moves the game's time by its own frames of 1/60 s.
  automation_->frame(dt, [this](double seconds) { session_->step(seconds); });
}

void WebGame::pumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (input_->handle(event)) continue;
    // Hidden and shown come from the browser's own event (runInBrowser).
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      onCanvasResized();
    }
  }
}

void WebGame::onCanvasResized() {
  const engine::Size drawable = window_->drawableSize();
  int width = 0, height = 0;
  SDL_GetWindowSize(window_->sdlWindow(), &width, &height);
  input_->setSizes({float(width), float(height)}, drawable);
  director().setVisibleSize(drawable);
}

void WebGame::setInBackground(bool background) {
  if (background == inBackground_) return;
  inBackground_ = background;
  if (background) {
    session_->pause();
  } else {
    session_->resume();
  }
}

}  // namespace web
