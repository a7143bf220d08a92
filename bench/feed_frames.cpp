// The title screen's first seconds with the promotion feed: the project's feed server on the
// sample feed over the loopback interface, the real libcurl client, a fresh data folder each time
// (nothing cached), frames paced at 60 per second as a window's are. Drawn by each window
// renderer (gl: the engine's own OpenGL renderer, sdl: SDL's), in a window when DISPLAY names an
// X server, as under xvfb-run, else through SDL's offscreen driver; or on the null renderer.
//
// Main-thread CPU in ms of: launch_ms the launch frame (GameApp's launch and the first frame,
// which builds the title screen); list_ms the frame where the more-games document arrives (the
// hidden list is built there); icon_ms the frame of the first icon (the list becomes visible and
// is drawn for the first time); poster_ms the frame where the poster picture arrives; other_ms
// the most of any other frame until the poster has been shown and stored and every icon is in;
// viewer_ms the frame that opens the list on another screen once every icon is in.
// Each is the median of the iterations; *_max the most. The aim: none over 16.7 ms.
//
// FEED_FRAMES_TRACE=1 prints every frame's start, end (CLOCK_MONOTONIC) and CPU, and the frames
// over 4 ms with what arrived in them, on stderr: under `perf record -k CLOCK_MONOTONIC` the
// samples of one frame are those of the main thread between its start and end.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/driver/GameDriver.h"
#include "engine/assets/TextureCache.h"
#include "engine/backend/curl/CurlTransport.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/director/Director.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Installed.h"
#include "game/popups/PromotionFeed.h"
#include "game/popups/RingAlert_MoreGame.h"
#include "game/shell/GameState.h"
#include "game/shell/ScreenManager.h"
#include "tools/feedserver/FeedServer.h"

namespace {

constexpr double kFrame = driver::GameDriver::kFrameSeconds;
// The poster is stored 0.8 s after it is shown; a few frames more.
constexpr int kFramesAfterAll = 90;
constexpr int kMostFrames = 60 * 20;

double threadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) * 1e3 + double(now.tv_nsec) * 1e-6;
}

engine::Director& director() { return *engine::Director::getInstance(); }

// Runs the step and waits out the rest of a 60 Hz frame; main-thread CPU of the step in ms.
template <typename Step>
double pacedFrame(Step step) {
  const auto start = std::chrono::steady_clock::now();
  const double cpu = threadCpuMs();
  step();
  const double spent = threadCpuMs() - cpu;
  if (std::getenv("FEED_FRAMES_TRACE")) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "span %.6f %.6f %.2f\n",
                 std::chrono::duration<double>(start.time_since_epoch()).count(),
                 double(now.tv_sec) + double(now.tv_nsec) * 1e-9, spent);
  }
  std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
  return spent;
}

int iconsIn() {
  const auto& textures = game::gameState().webTexture;
  return int(std::count_if(textures.begin(), textures.end(), [](const auto& t) { return t; }));
}

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// renderer: the window's, or none for the null renderer.
void feedFrames(benchmark::State& state, std::optional<engine::WindowRendererKind> renderer) {
  engine::Log::setEcho(false);
  auto server = feedserver::FeedServer::start(
      {.root = std::string(NUMBERS_ASSETS_DIR) + "/feed_sample", .port = 0});
  if (!server) {
    state.SkipWithError("the feed server did not start");
    return;
  }
  std::map<std::string, std::vector<double>> figures;
  for (auto _ : state) {
    std::unique_ptr<engine::SdlWindow> window;
    if (renderer) {
      window = engine::SdlWindow::create({.width = 1024,
                                          .height = 768,
                                          .headless = std::getenv("DISPLAY") == nullptr,
                                          .renderer = *renderer});
      if (!window) {
        state.SkipWithError("no GL window");
        return;
      }
    }
    auto game = std::make_unique<driver::GameDriver>(
        driver::GameDriverDesc{.assetFolders = {NUMBERS_ASSETS_DIR}, .launch = false});
    if (window) {
      window->renderer().setKeepFrames(false);
      director().setRenderer(&window->renderer());
    }
    auto http = std::make_unique<engine::HttpClient>(engine::CurlTransport::create());
    engine::Installed<engine::HttpClient> installedHttp(*http);
    game::feed::settings().host = server->baseUrl();

    const game::GameState& s = game::gameState();
    figures["launch_ms"].push_back(pacedFrame([&] { game->launch(); }));
    double list = 0, icon = 0, poster = 0, other = 0;
    int after = 0;
    for (int frame = 0; frame < kMostFrames && after < kFramesAfterAll; ++frame) {
      const bool listBefore = !s.webStrName[0].empty();
      const int iconsBefore = iconsIn();
      const bool posterBefore = s.isWebPosterLoaded == 1;
      const double ms = pacedFrame([&] { game->advance(kFrame); });
      const bool listCame = !listBefore && !s.webStrName[0].empty();
      const bool iconCame = iconsBefore == 0 && iconsIn() > 0;
      const bool posterCame = !posterBefore && s.isWebPosterLoaded == 1;
      if (listCame) list = ms;
      if (iconCame) icon = ms;
      if (posterCame) poster = ms;
      if (!listCame && !iconCame && !posterCame) other = std::max(other, ms);
      if (std::getenv("FEED_FRAMES_TRACE") && ms > 4)
        std::fprintf(stderr, "frame %d %.2f ms%s%s%s icons %d\n", frame, ms,
                     listCame ? " list" : "", iconCame ? " icon" : "", posterCame ? " poster" : "",
                     iconsIn());
      if (s.isLoadedAllImageFromServer && s.isWebPosterLoaded != 0) ++after;
    }
    if (after == 0) {
      state.SkipWithError("the feed did not arrive in 20 s");
      return;
    }
    figures["list_ms"].push_back(list);
    figures["icon_ms"].push_back(icon);
    figures["poster_ms"].push_back(poster);
    figures["other_ms"].push_back(other);

    // A viewer opened on another screen, where nothing holds the list's pictures, as the control
    // bar's more-games button opens one.
    game::ScreenManager::goToScene(engine::Scene::create());
    game->advance(kFrame);
    director().getTextureCache().removeUnusedTextures();
    figures["viewer_ms"].push_back(pacedFrame([&] {
      game::gameState().AlertIndex_MoreGame = game::RingAlert_MoreGame::kListFace;
      if (auto viewer = game::RingAlert_MoreGame::create())
        director().getRunningScene()->addChild(viewer, 101, 1001);
      game->advance(kFrame);
    }));

    if (window) director().setRenderer(&game->renderer());
    game.reset();
    installedHttp.reset();
    http.reset();
    window.reset();
  }
  game::feed::settings() = {};
  for (const auto& [name, values] : figures) {
    state.counters[name] = median(values);
    state.counters[name.substr(0, name.size() - 3) + "_max"] =
        *std::max_element(values.begin(), values.end());
  }
}

void registerAll() {
  const std::string window = std::getenv("DISPLAY") ? "feed/window/" : "feed/offscreen/";
  using engine::WindowRendererKind;
  const std::pair<std::string, std::optional<WindowRendererKind>> drawings[] = {
      {window + "gl", WindowRendererKind::Gl},
      {window + "sdl", WindowRendererKind::Sdl},
      {"feed/null", std::nullopt}};
  for (const auto& [name, renderer] : drawings) {
    benchmark::RegisterBenchmark(name.c_str(), feedFrames, renderer)
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  registerAll();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
