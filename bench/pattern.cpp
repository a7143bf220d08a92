// Frame cost of the complete-the-pattern screen on the headless backend (null renderer) as its
// stream of floating characters grows: nothing sent is ever removed during a task, so a child who
// leaves the screen alone adds a skeleton every 3 s. One iteration is one frame of 1/60 s; each
// case measures the two seconds after its mark, in which the stream grows by one character at most.
//
// patternAfter/0:    the first two seconds of a task (characters waking, the first one sent).
// patternAfter/60:   a task left alone for a minute (21 characters sent, 3 or 4 on screen).
// patternAfter/300:  five minutes (101 characters sent).
#include <benchmark/benchmark.h>

#include "app/driver/GameDriver.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/games/CompletePattern.h"
#include "game/shell/ScreenManager.h"

namespace {

void patternAfter(benchmark::State& state) {
  engine::Log::setEcho(false);
  driver::GameDriver game({.assetFolders = {NUMBERS_ASSETS_DIR}});
  engine::Random::shared().seed(3);
  game::ScreenManager::goToScene(game::CompletePattern::createScene());
  game.advance(static_cast<double>(state.range(0)) + driver::GameDriver::kFrameSeconds);
  for (auto _ : state) game.advance(driver::GameDriver::kFrameSeconds);
}

constexpr int kMeasuredFrames = 120;
BENCHMARK(patternAfter)
    ->Arg(0)
    ->Arg(60)
    ->Arg(300)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
