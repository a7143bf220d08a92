// Cost of the title screen and the activity picker on the headless backend (null renderer): how
// long each takes to build, and one frame of each while it runs. The title screen's frames cycle
// through its whole life (loading bar, intro, ready with every loop going); the picker's through
// the first 10 s of its tile loops and house-ad cycle.
//
// buildTitle, buildPicker:  the scene factory alone (pictures already in the texture cache).
// titleFrame, pickerFrame:  one frame of 1/60 s; the screen is built afresh when its span ends.
#include <benchmark/benchmark.h>

#include "app/driver/GameDriver.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "game/screens/LevelSelect.h"
#include "game/screens/Splash.h"
#include "game/shell/ScreenManager.h"

namespace {

using SceneFactory = engine::RefPtr<engine::Scene> (*)();

driver::GameDriverDesc desc() {
  driver::GameDriverDesc d;
  d.assetFolders = {NUMBERS_ASSETS_DIR};
  d.online = false;
  return d;
}

void build(benchmark::State& state, SceneFactory factory) {
  engine::Log::setEcho(false);
  driver::GameDriver game(desc());
  benchmark::DoNotOptimize(factory());  // fills the texture cache
  for (auto _ : state) benchmark::DoNotOptimize(factory());
}

void frames(benchmark::State& state, SceneFactory factory, int framesPerScreen) {
  engine::Log::setEcho(false);
  driver::GameDriver game(desc());
  int frame = framesPerScreen;
  for (auto _ : state) {
    if (frame == framesPerScreen) {
      state.PauseTiming();
      game::ScreenManager::goToScene(factory());
      frame = 0;
      state.ResumeTiming();
    }
    game.advance(driver::GameDriver::kFrameSeconds);
    ++frame;
  }
}

constexpr int kTitleLifeFrames = 12 * 60;  // bar 5 s, intro 5.8 s, then ready
constexpr int kPickerSpanFrames = 10 * 60;

void buildTitle(benchmark::State& state) { build(state, game::Splash::createScene); }
void buildPicker(benchmark::State& state) { build(state, game::LevelSelect::createScene); }
void titleFrame(benchmark::State& state) {
  frames(state, game::Splash::createScene, kTitleLifeFrames);
}
void pickerFrame(benchmark::State& state) {
  frames(state, game::LevelSelect::createScene, kPickerSpanFrames);
}

BENCHMARK(buildTitle)->Unit(benchmark::kMicrosecond);
BENCHMARK(buildPicker)->Unit(benchmark::kMicrosecond);
BENCHMARK(titleFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(pickerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
