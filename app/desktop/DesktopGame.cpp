#include "app/desktop/DesktopGame.h"

#include <SDL.h>

#include <algorithm>

#include "app/automation/ScriptRunner.h"
#include "app/desktop/FramePacer.h"
#include "app/desktop/Monkey.h"
#include "app/desktop/MonkeyWatch.h"
#include "app/driver/StateDump.h"
#include "app/script_target/SessionScriptTarget.h"
#include "app/session/GameSession.h"
#include "engine/assets/TextureCache.h"
#include "engine/backend/curl/CurlTransport.h"
#include "engine/backend/headless/HeadlessDevices.h"
#include "engine/backend/sdl/SdlAudioEngine.h"
#include "engine/backend/sdl/SdlInput.h"
#include "engine/backend/sdl/SdlPlatform.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/services/HttpClient.h"
#include "game/config/BuildConfig.h"
#include "game/popups/PromotionFeed.h"
#include "game/wiring/GameApp.h"

namespace desktop {
namespace {

// Longest frame step of the real clock: after a stall (a dragged window, a breakpoint) the game
// moves on by this much rather than jumping ahead.
constexpr double kMaxRealFrameSeconds = 0.1;

// Events kept in memory while the program runs (nothing in it reads older ones back; --events
// still writes every one), so a long play does not keep growing.
constexpr size_t kEventsInMemory = 4096;

// A monkey's random play is broken by a way out (MonkeyWatch) every so many actions.
constexpr uint64_t kActionsBetweenWaysOut = 300;

engine::Director& director() { return *engine::Director::getInstance(); }

}  // namespace

DesktopGame::DesktopGame(const Options& options) : options_(options) {}

std::unique_ptr<DesktopGame> DesktopGame::create(const Options& options,
                                                 const automation::Script* script) {
  std::unique_ptr<DesktopGame> game(new DesktopGame(options));
  if (!game->start(script)) return nullptr;
  return game;
}

bool DesktopGame::start(const automation::Script* script) {
  if (!options_.events.empty() && !events_) {
    events_ = std::fopen(options_.events.c_str(), "w");
    if (!events_) {
      engine::Log::error("cannot write the event log %s", options_.events.c_str());
      return false;
    }
  }
  const bool readsFirstFrame = script && automation::screenshotBeforeNextFrame(*script, 0);
  const bool screenshots =
      script && std::any_of(script->begin(), script->end(), [](const automation::Command& c) {
        return c.kind == automation::CommandKind::Screenshot;
      });
  // Headless with no screenshot to take, nothing is drawn: the null renderer stays, and
  // neither SDL's video nor Mesa is started.
  if (!window_ && (drawsEveryFrame() || screenshots)) {
    window_ = engine::SdlWindow::create({.title = "Numbers",
                                         .width = options_.width,
                                         .height = options_.height,
                                         .headless = options_.headless,
                                         .fullscreen = options_.fullscreen,
                                         .renderer = options_.renderer == RendererChoice::Gl
                                                         ? engine::WindowRendererKind::Gl
                                                         : engine::WindowRendererKind::Sdl});
    if (!window_) return false;
  }
  const engine::Size drawable = window_
                                    ? window_->drawableSize()
                                    : engine::Size(float(options_.width), float(options_.height));

  session_ = std::make_unique<app::GameSession>(app::GameSessionDesc{
      .size = drawable,
      .seed = options_.seed,
      .dataFolder =
          options_.data.empty() ? engine::FileUtils::defaultWritablePath() : options_.data,
      .assetFolders = options_.assets,
      .events = events_,
      .online = !options_.offline});
  session_->events().setMemoryLimit(kEventsInMemory);
  if (options_.headless) {
    // Silent and recorded; the window's renderer, when there is one, draws instead of the null one.
    headlessDevices_ = std::make_unique<engine::HeadlessDevices>(
        drawable, director().getFileUtils(), [this] { return session_->now(); });
    headlessDevices_->install();
  }
  // Without a window nothing draws or reads the pictures: they are checked, not kept.
  if (!window_) director().getTextureCache().setCheckOnly(true);
  if (window_) {
    // The launch frame, as run() then does for every frame.
    window_->renderer().setKeepFrames(readsFirstFrame);
    window_->renderer().setDrawScreen(drawsEveryFrame() || readsFirstFrame);
    director().setRenderer(&window_->renderer());
  }
  if (!options_.headless) {
    audio_ = std::make_unique<engine::SdlAudioEngine>(director().getFileUtils(), !options_.mute);
    installedAudio_.install(*audio_);
    platform_ = std::make_unique<engine::SdlPlatform>(window_->sdlWindow());
    installedPlatform_.install(*platform_);
  }
  if (options_.mute) engine::AudioEngine::current()->setMuted(true);
  input_ = std::make_unique<engine::SdlInput>(director().getEventDispatcher());
  scriptTarget_ =
      std::make_unique<automation::SessionScriptTarget>(automation::SessionScriptTargetDesc{
          .session = *session_, .input = *input_, .window = window_.get(), .onResized = [this] {
            onWindowResized();
          }});
  onWindowResized();
  startFeed();
  return session_->launch();
}

bool DesktopGame::drawsEveryFrame() const {
  return !options_.headless || options_.draw.value_or(DrawMode::Shots) == DrawMode::Every;
}

void DesktopGame::startFeed() {
  if (options_.feed == "none") {
    engine::Log::info("promotion feed: off");
    return;
  }
  game::feed::settings().host = options_.feed.empty() ? game::config::kFeedHost : options_.feed;
  http_ = std::make_unique<engine::HttpClient>(engine::CurlTransport::create());
  installedHttp_.install(*http_);
}

DesktopGame::~DesktopGame() {
  stopGame();
  window_.reset();
  if (events_) std::fclose(events_);
}

void DesktopGame::stopGame() {
  // Scenes go first, while the renderer and the sound they may call are still there; their
  // pending web requests go with them, then the client stops its transfers.
  if (session_) engine::Director::destroyInstance();
  installedHttp_.reset();
  http_.reset();
  installedAudio_.reset();
  installedPlatform_.reset();
  scriptTarget_.reset();
  input_.reset();
  headlessDevices_.reset();
  session_.reset();
  audio_.reset();
  platform_.reset();
}

bool DesktopGame::relaunch() {
  engine::Log::info("the game starts again");
  stopGame();
  if (start(nullptr)) return true;
  std::fprintf(stderr, "numbers: the game could not start again\n");
  return false;
}

int DesktopGame::run(std::optional<automation::Script> script) {
  // Only the frames that screenshots read are read back; headless in shots mode, only those go
  // through GL at all (Mesa's rasteriser is nearly all of a headless run's time otherwise).
  std::optional<automation::ScriptRunner> runner;
  if (script) {
    runner.emplace(std::move(*script), *scriptTarget_, automation::writeLinesTo(stdout));
  }
  // A window's frames follow a fixed schedule of 60 a second (presenting waits for vsync too,
  // where the display has it); headless frames follow one another as fast as the machine goes.
  std::optional<FramePacer> pacer;
  if (!options_.headless) pacer.emplace(automation::kFrameSeconds, FramePacer::realClock());
  for (;;) {
    const double realDt = pacer ? pacer->waitForNextFrame() : automation::kFrameSeconds;
    if (!pumpEvents()) return 0;
    if (runner && !runner->runReady()) {
      std::fprintf(stderr, "%s\n", runner->error().c_str());
      return 1;
    }
    if (runner && runner->relaunchDue()) {
      if (!relaunch()) return 1;
      runner->relaunched(*scriptTarget_);
      continue;
    }
    const bool scripted = runner && !runner->finished();
    if (runner && !scripted && !options_.keepOpen) return 0;
    if (director().isEndRequested()) {
      // A monkey's replay starts the game again where the monkey's game ended.
      if (scripted && runner->skipToRelaunch()) continue;
      if (scripted)
        engine::Log::info("script: the game ended itself at line %d", runner->currentLine());
      return 0;
    }

    // A script's frames are game time of their own; the window's follow the real clock.
    const double dt = scripted ? std::min(automation::kFrameSeconds, runner->pendingWait())
                               : std::clamp(realDt, 0.0, kMaxRealFrameSeconds);
    step(dt, scripted && runner->screenshotReads(dt));
    if (scripted) runner->elapse(dt);
  }
}

void DesktopGame::step(double dt, bool read) {
  // Only the frames that screenshots read are read back; headless in shots mode, only those go
  // through GL at all (Mesa's rasteriser is nearly all of a headless run's time otherwise).
  if (window_) {
    window_->renderer().setKeepFrames(read);
    window_->renderer().setDrawScreen(drawsEveryFrame() || read);
  }
  session_->step(dt);
}

int DesktopGame::runMonkey() {
  const uint32_t seed = *options_.monkey;
  std::FILE* replay = std::fopen(options_.replay.c_str(), "w");
  if (!replay) {
    engine::Log::error("monkey: cannot write the replay script %s", options_.replay.c_str());
    return 1;
  }
  std::fprintf(stderr, "monkey: seed %u, replay script %s\n", seed, options_.replay.c_str());
  // Each line goes to the file before it runs, so a crash leaves the script that led to it, and
  // nothing of the script stays in memory.
  auto write = [replay](const std::string& text) {
    std::fputs(text.c_str(), replay);
    std::fflush(replay);
  };
  write("# monkey " + std::to_string(seed) + ": numbers --headless --seed " + std::to_string(seed) +
        " --size " + std::to_string(options_.width) + "x" + std::to_string(options_.height) +
        " --feed " + options_.feed + (options_.offline ? " --offline" : "") +
        " --data EMPTY_FOLDER --script THIS_FILE\n");
  Monkey monkey(seed);
  MonkeyWatch watch;
  watch.attach(session_->events());
  std::optional<automation::ScriptRunner> runner(std::in_place, automation::Script{},
                                                 *scriptTarget_, automation::writeLinesTo(stdout));
  double gameSeconds = 0;
  uint64_t actions = 0, relaunches = 0;
  std::string end = "events";
  int status = 0;
  for (;;) {
    if (!pumpEvents()) break;
    if (runner->finished()) {
      if (monkey.events() >= options_.monkeyEvents) break;
      if (++actions % kActionsBetweenWaysOut == 0) watch.beginWayOut();
      std::string text;
      for (const std::string& line :
           watch.wayOutUnderWay() ? monkey.wayOutStep() : monkey.nextAction()) {
        text += line + "\n";
      }
      write(text);
      runner->append(std::get<automation::Script>(automation::parseScript(text)));
    }
    if (!runner->runReady()) {
      std::fprintf(stderr, "monkey %u: %s\n", seed, runner->error().c_str());
      end = "script error";
      status = 1;
      break;
    }
    if (director().isEndRequested()) {
      // The title's exit: a child starts the game again. The rest of the action is dropped, as
      // a replay drops it (ScriptRunner::skipToRelaunch).
      write("relaunch\n");
      watch.detach();
      if (!relaunch()) {
        end = "relaunch failed";
        status = 1;
        break;
      }
      watch.attach(session_->events());
      runner.emplace(automation::Script{}, *scriptTarget_, automation::writeLinesTo(stdout));
      ++relaunches;
      continue;
    }
    const double wait = runner->pendingWait();
    const double dt =
        wait > 0 ? std::min(automation::kFrameSeconds, wait) : automation::kFrameSeconds;
    step(dt, false);
    runner->elapse(dt);
    gameSeconds += dt;
    if (const std::optional<Finding> finding = watch.watch(dt)) {
      std::fprintf(stderr, "monkey %u: %s: %s; replay: %s\n", seed, finding->oracle.c_str(),
                   finding->detail.c_str(), options_.replay.c_str());
      write("# " + finding->oracle + " here: " + finding->detail + "\nstate\n");
      end = finding->oracle;
      status = 3;
      break;
    }
  }
  std::fclose(replay);
  if (status == 0) std::remove(options_.replay.c_str());
  std::string screens;
  for (const auto& [screen, visits] : watch.screenVisits()) {
    if (!screens.empty()) screens += ",";
    screens += engine::jsonQuote(screen) + ":" + std::to_string(visits);
  }
  std::printf(
      "{\"monkey\":%u,\"events\":%llu,\"gameSeconds\":%.1f,\"end\":%s,\"relaunches\":%llu,"
      "\"waysOut\":%llu,\"longestQuiet\":%.1f,\"screens\":{%s}}\n",
      seed, static_cast<unsigned long long>(monkey.events()), gameSeconds,
      engine::jsonQuote(end).c_str(), static_cast<unsigned long long>(relaunches),
      static_cast<unsigned long long>(watch.waysOut()), watch.longestQuiet(), screens.c_str());
  return status;
}

bool DesktopGame::pumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) return false;
    if (input_->handle(event)) continue;
    if (event.type == SDL_APP_WILLENTERBACKGROUND) enterBackground();
    if (event.type == SDL_APP_DIDENTERFOREGROUND) enterForeground();
    if (event.type != SDL_WINDOWEVENT || !window_ || event.window.windowID != window_->windowId()) {
      continue;
    }
    switch (event.window.event) {
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        onWindowResized();
        break;
      case SDL_WINDOWEVENT_EXPOSED:
        // The window system may have lost what was shown, which an unchanged frame would not
        // draw again.
        window_->renderer().invalidateFrame();
        break;
      case SDL_WINDOWEVENT_MINIMIZED:
        enterBackground();
        break;
      case SDL_WINDOWEVENT_RESTORED:
        enterForeground();
        break;
      default:
        break;
    }
  }
  return true;
}

void DesktopGame::onWindowResized() {
  if (!window_) {
    // No window: the drawing size is the one asked for, in points and pixels alike.
    const engine::Size size = director().getVisibleSize();
    input_->setSizes(size, size);
    return;
  }
  const engine::Size drawable = window_->drawableSize();
  int width = 0, height = 0;
  SDL_GetWindowSize(window_->sdlWindow(), &width, &height);
  input_->setSizes({float(width), float(height)}, drawable);
  // The game lays out for the new size at its next screen.
  director().setVisibleSize(drawable);
}

void DesktopGame::enterBackground() {
  if (inBackground_) return;
  inBackground_ = true;
  session_->pause();
}

void DesktopGame::enterForeground() {
  if (!inBackground_) return;
  inBackground_ = false;
  session_->resume();
}

}  // namespace desktop
