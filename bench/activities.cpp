// Frame cost of the counting and count-and-pair screens in their busiest second, on the headless
// backend (null renderer), beside the frame of an empty scene (the engine and the game shell
// alone). One iteration is one frame of 1/60 s; every 60 frames the screen is built afresh, so
// each frame measured lies in the first second of a task.
//
// emptyScene:        a scene with nothing in it.
// countingOpening:   five characters waking, ten flowers swaying, the right board tapped in the
//                    first frame (tick, star burst, praise).
// pairOpening:       four characters waking, one carried onto its board at once (star burst).
#include <benchmark/benchmark.h>

#include "app/driver/GameDriver.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Scene.h"
#include "engine/director/Director.h"
#include "game/games/MakeCountPair.h"
#include "game/games/NumberCounting.h"
#include "game/shell/ScreenManager.h"

namespace {

constexpr int kFramesPerScreen = 60;
constexpr uint32_t kTenFlowers = 17;  // a seed whose first draw gives ten flowers

driver::GameDriverDesc desc() { return {.assetFolders = {NUMBERS_ASSETS_DIR}}; }

void show(driver::GameDriver& game, engine::RefPtr<engine::Scene> scene) {
  game::ScreenManager::goToScene(std::move(scene));
  game.advance(driver::GameDriver::kFrameSeconds);
}

void openCounting(driver::GameDriver& game) {
  engine::Random::shared().seed(kTenFlowers);
  show(game, game::NumberCounting::createScene());
  if (engine::Node* board =
          game.find({.tag = game::NumberCounting::kMaxFlowers, .picture = "count_board.png"})) {
    game.tap(game.designCentre(*board));
  }
}

void openPair(driver::GameDriver& game) {
  engine::Random::shared().seed(1);
  show(game, game::MakeCountPair::createScene());
  engine::Node* layer = game.find({.className = "MakeCountPair"});
  for (engine::Node* node : game.findAll({.className = "SkeletonNode"})) {
    if (node->getParent() != layer) continue;
    if (engine::Node* area = game.find({.tag = node->getTag(), .picture = "detectDiff.png"})) {
      game.drag(game.designCentre(*node), game.designCentre(*area), 2);
    }
    break;
  }
}

void frames(benchmark::State& state, void (*open)(driver::GameDriver&)) {
  engine::Log::setEcho(false);
  driver::GameDriver game(desc());
  int frame = kFramesPerScreen;
  for (auto _ : state) {
    if (frame == kFramesPerScreen) {
      state.PauseTiming();
      open(game);
      frame = 0;
      state.ResumeTiming();
    }
    game.advance(driver::GameDriver::kFrameSeconds);
    ++frame;
  }
}

void emptyScene(benchmark::State& state) {
  frames(state, [](driver::GameDriver& game) { show(game, engine::Scene::create()); });
}
void countingOpening(benchmark::State& state) { frames(state, openCounting); }
void pairOpening(benchmark::State& state) { frames(state, openPair); }

BENCHMARK(emptyScene)->Unit(benchmark::kMicrosecond);
BENCHMARK(countingOpening)->Unit(benchmark::kMicrosecond);
BENCHMARK(pairOpening)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
