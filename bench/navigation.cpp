// The frames around opening a screen, for every route, from a cold cache (no picture of the
// screen decoded yet), on the engine's GL renderer (gl) or SDL's renderer (sdl), both on SDL's
// offscreen driver with each frame finished, or on the null renderer. Frames are paced at 60 per
// second, as a window's are, so that work spread over the fade gets the time a window gives it.
//
// route/R/<name>: route_ms is the main thread's CPU in the frame that takes the route (the
// screen is built there); fade_ms the most of any later frame until the fade has ended. The aim
// is that no frame goes over 16.7 ms; textures counts the pictures cached once the screen is up
// (the old screen's are released). Real time is the whole sequence. Each window draws one picture
// before the routes: its first draw is where Mesa compiles its shaders (10 to 30 ms), which the
// game pays once, in its launch frame, and which would otherwise land on the first route measured.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "app/driver/GameDriver.h"
#include "engine/assets/SkeletonCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/director/Director.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "game/shell/ScreenManager.h"

namespace {

using game::ScreenManager;

constexpr double kFrame = driver::GameDriver::kFrameSeconds;
// The longest fade (0.5 s) and a few frames beyond it.
constexpr int kFadeFrames = 36;

double threadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) * 1e3 + double(now.tv_nsec) * 1e-6;
}

engine::Director& director() { return *engine::Director::getInstance(); }

// One frame: the route (when given) in it, as a tap handler would take it; main-thread CPU in ms.
// Waits out the rest of a 60 Hz frame.
double frame(driver::GameDriver& game, bool (*route)()) {
  const auto start = std::chrono::steady_clock::now();
  const double cpu = threadCpuMs();
  if (route) route();
  game.advance(kFrame);
  const double spent = threadCpuMs() - cpu;
  std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
  return spent;
}

void drawFirstPicture(engine::Renderer& renderer) {
  using engine::Color4B;
  engine::RefPtr<engine::Texture> texture =
      renderer.createTexture(engine::Image{2, 2, std::vector<uint8_t>(16, 255)});
  const engine::Vertex corners[4] = {{{0, 0}, Color4B::WHITE, {0, 1}},
                                     {{64, 0}, Color4B::WHITE, {1, 1}},
                                     {{64, 64}, Color4B::WHITE, {1, 0}},
                                     {{0, 64}, Color4B::WHITE, {0, 0}}};
  renderer.beginFrame(Color4B::BLACK);
  renderer.drawQuad(texture.get(), corners, engine::BlendMode::Normal);
  renderer.endFrame();
}

void coldStart(driver::GameDriver& game) {
  ScreenManager::goToScene(engine::Scene::create());
  game.advance(kFrame);
  engine::SkeletonCache::shared().removeUnused();
  director().getTextureCache().removeUnusedTextures();
}

// null: the null renderer.
void route(benchmark::State& state, bool (*take)(), std::optional<engine::WindowRendererKind> gl) {
  engine::Log::setEcho(false);
  driver::GameDriver game({.assetFolders = {NUMBERS_ASSETS_DIR}, .online = false});
  std::unique_ptr<engine::SdlWindow> window;
  if (gl) {
    window = engine::SdlWindow::create(
        {.width = 1024, .height = 768, .headless = true, .renderer = *gl});
    if (!window) {
      state.SkipWithError("no GL window");
      return;
    }
    window->renderer().setKeepFrames(false);
    drawFirstPicture(window->renderer());
    director().setRenderer(&window->renderer());
  }
  double routeMs = 0, fadeMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    coldStart(game);
    state.ResumeTiming();
    routeMs = std::max(routeMs, frame(game, take));
    for (int i = 0; i < kFadeFrames; ++i) fadeMs = std::max(fadeMs, frame(game, nullptr));
  }
  state.counters["route_ms"] = routeMs;
  state.counters["fade_ms"] = fadeMs;
  state.counters["textures"] = double(director().getTextureCache().getTextureCount());
  director().setRenderer(&game.renderer());  // before the window goes
  window.reset();
}

void registerAll() {
  const struct {
    const char* name;
    bool (*take)();
  } routes[] = {{"onSplash", ScreenManager::onSplash},
                {"onLevelSelect", ScreenManager::onLevelSelect},
                {"onMatchCard", ScreenManager::onMatchCard},
                {"onFindDifference", ScreenManager::onFindDifference},
                {"onNumberCounting", ScreenManager::onNumberCounting},
                {"onCompletePattern", ScreenManager::onCompletePattern},
                {"onMakeCountPair", ScreenManager::onMakeCountPair},
                {"onJoin_Dots", ScreenManager::onJoin_Dots}};
  using engine::WindowRendererKind;
  const std::pair<const char*, std::optional<WindowRendererKind>> drawings[] = {
      {"gl/", WindowRendererKind::Gl}, {"sdl/", WindowRendererKind::Sdl}, {"null/", std::nullopt}};
  for (const auto& [drawing, gl] : drawings) {
    for (const auto& r : routes) {
      const std::string name = std::string("route/") + drawing + r.name;
      benchmark::RegisterBenchmark(name.c_str(), route, r.take, gl)
          ->Iterations(3)
          ->Unit(benchmark::kMillisecond);
    }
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
