// One frame of a running scene: the scheduler, the actions of every node and the visit into the
// null renderer. Every node is a sprite with a moving and turning action, as on a busy screen.
// The cost per node should stay flat from 100 to 10,000 nodes.
#include <benchmark/benchmark.h>

#include "engine/actions/MoveActions.h"
#include "engine/actions/RepeatActions.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/assets/TextureCache.h"
#include "engine/backend/headless/NullRenderer.h"
#include "engine/core/Scene.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"

namespace {

using namespace engine;

void sceneUpdate(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Director& director = *Director::getInstance();
  NullRenderer renderer(1024, 768);
  director.setRenderer(&renderer);
  RefPtr<Texture> texture = director.getTextureCache().addImage(
      Image{32, 32, std::vector<uint8_t>(32 * 32 * 4, 255)}, "bench");
  RefPtr<Scene> scene = Scene::create();
  director.runWithScene(scene);
  for (int i = 0; i < count; ++i) {
    RefPtr<Sprite> sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(static_cast<float>(i % 1000), static_cast<float>(i / 1000 * 10));
    sprite->runAction(RepeatForever::create(
        Spawn::create(Sequence::create(MoveBy::create(0.5, {20, 0}), MoveBy::create(0.5, {-20, 0})),
                      RotateBy::create(1, 90))));
    scene->addChild(std::move(sprite), i % 7);
  }
  for (auto _ : state) director.mainLoop(1.0 / 60);
  state.counters["per_node"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
  scene = nullptr;
  Director::destroyInstance();
}
BENCHMARK(sceneUpdate)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
