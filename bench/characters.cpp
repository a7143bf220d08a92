// Number characters and particle effects in a running scene: one frame is the scheduler (each
// skeleton advances its track and poses itself, each effect steps its particles) and the visit
// into the null renderer (every skeleton and effect builds its vertices). The cost per character
// should stay flat from 10 to 1,000 characters.
//
// characters/N:        N characters animating, one frame (N = 0: the frame's own cost).
// characterPoses/N:    the same without drawing (track and pose only).
// busyScreen:          100 characters and five effects of 500 particles each, one frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/backend/headless/NullRenderer.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/director/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SkeletonNode.h"

namespace {

using namespace engine;

const char* const kAnimations[] = {"close_eye", "rotate", "laugh_jump2", "oh"};

// A director drawing into a null renderer, its scene filled with `count` characters 1 to 10.
class Stage {
 public:
  explicit Stage(int count, bool draw) : renderer_(1024, 768) {
    Director& director = *Director::getInstance();
    director.getFileUtils().setSearchPaths({NUMBERS_ASSETS_DIR});
    if (draw) director.setRenderer(&renderer_);
    scene_ = Scene::create();
    director.runWithScene(scene_);
    for (int i = 0; i < count; ++i) {
      const std::string number = std::to_string(i % 10 + 1);
      RefPtr<SkeletonNode> character =
          SkeletonNode::createWithFiles(number + "_ani.json", number + "_ani.atlas");
      if (!character) {
        ok_ = false;
        return;
      }
      character->setAnimation(0, number + "_" + kAnimations[i % 4], true);
      character->setPosition(static_cast<float>(i % 20 * 50), static_cast<float>(i / 20 % 15 * 50));
      character->setScale(0.35f);
      scene_->addChild(std::move(character));
    }
  }
  ~Stage() {
    scene_ = nullptr;
    Director::destroyInstance();
  }

  bool ok() const { return ok_; }
  Scene& scene() { return *scene_; }
  void frame() { Director::getInstance()->mainLoop(1.0 / 60); }

 private:
  NullRenderer renderer_;
  RefPtr<Scene> scene_;
  bool ok_ = true;
};

void run(benchmark::State& state, bool draw) {
  Log::setEcho(false);
  const int count = static_cast<int>(state.range(0));
  Stage stage(count, draw);
  if (!stage.ok()) {
    state.SkipWithError("characters did not load; build the assets first");
    return;
  }
  stage.frame();
  for (auto _ : state) stage.frame();
  if (count > 0) {
    state.counters["per_character"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  }
}

void characters(benchmark::State& state) { run(state, true); }
void characterPoses(benchmark::State& state) { run(state, false); }
BENCHMARK(characters)->Arg(0)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(characterPoses)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void busyScreen(benchmark::State& state) {
  Log::setEcho(false);
  Stage stage(100, true);
  if (!stage.ok()) {
    state.SkipWithError("characters did not load; build the assets first");
    return;
  }
  ParticleDefinition shower;
  shower.maxParticles = 500;
  shower.duration = -1;
  shower.life = 2;
  shower.lifeVariance = 0.5f;
  shower.emissionRate = 400;
  shower.angleVariance = 180;
  shower.speed = 120;
  shower.speedVariance = 40;
  shower.gravityY = -60;
  shower.startSize = 24;
  shower.endSize = 8;
  shower.endColor.a = 0;
  for (int i = 0; i < 5; ++i) {
    RefPtr<ParticleSystem> effect = ParticleSystem::createWithDefinition(shower, nullptr, i + 1);
    effect->setPosition(200.0f * i + 100, 400);
    stage.scene().addChild(std::move(effect));
  }
  for (int i = 0; i < 180; ++i) stage.frame();  // until the showers are full
  size_t particles = 0;
  for (auto _ : state) stage.frame();
  for (const RefPtr<Node>& child : stage.scene().getChildren()) {
    if (auto* effect = dynamic_cast<ParticleSystem*>(child.get())) {
      particles += effect->getParticleCount();
    }
  }
  state.counters["particles"] = static_cast<double>(particles);
}
BENCHMARK(busyScreen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
