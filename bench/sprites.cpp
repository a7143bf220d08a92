// Sprite throughput: N textured 64x64 quads, each moving back and forth and turning, one frame.
//
// engine/R/N:  N sprites with a move and a rotate action each, in a scene of the director:
//              actions, transforms, the renderer's queue and batching, the backend's drawing.
// raw/R/N:     the same motion computed in a plain loop that writes SDL vertices itself and
//              hands them to SDL_RenderGeometry in one call (on null: builds them only).
// R is null (the CPU side alone) or gl (SDL's offscreen driver, OpenGL through EGL and Mesa).
// After the runs the program prints engine / raw for every pair; the aim is at most 1.15.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/MoveActions.h"
#include "engine/actions/RepeatActions.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/Sequence.h"
#include "engine/backend/headless/NullRenderer.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using namespace engine;

constexpr int kWidth = 1024, kHeight = 768, kSide = 64;
constexpr double kFrame = 1.0 / 60;
constexpr float kTravel = 40;         // pixels each way, over one second
constexpr float kTurnPerSecond = 90;  // degrees

Image ballImage() {
  Image image{kSide, kSide, std::vector<uint8_t>(kSide * kSide * 4)};
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const float dx = x - kSide / 2 + 0.5f, dy = y - kSide / 2 + 0.5f;
      const bool inside = dx * dx + dy * dy < kSide * kSide / 4;
      uint8_t* p = &image.rgba[size_t(y * kSide + x) * 4];
      p[0] = uint8_t(255 - x * 2), p[1] = uint8_t(120 + y), p[2] = 90, p[3] = inside ? 230 : 0;
    }
  }
  return image;
}

Vec2 startOf(int i) {
  return {float(i * 37 % (kWidth - kSide) + kSide / 2),
          float(i * 53 % (kHeight - kSide) + kSide / 2)};
}

// The drawing side of a run: a null renderer, or a hidden GL window.
struct Target {
  explicit Target(bool gl) {
    if (!gl) {
      null = std::make_unique<NullRenderer>(kWidth, kHeight);
      return;
    }
    window = SdlWindow::create({.width = kWidth, .height = kHeight, .headless = true});
    // As the program runs without screenshots.
    if (window) window->renderer().setKeepFrames(false);
  }
  Renderer* renderer() {
    return null ? static_cast<Renderer*>(null.get()) : window ? &window->renderer() : nullptr;
  }

  std::unique_ptr<NullRenderer> null;
  std::unique_ptr<SdlWindow> window;
};

void engineSprites(benchmark::State& state, bool gl) {
  Log::setEcho(false);
  const int count = int(state.range(0));
  Target target(gl);
  if (!target.renderer()) {
    state.SkipWithError("no renderer");
    return;
  }
  Director& director = *Director::getInstance();
  director.setRenderer(target.renderer());
  director.setVisibleSize({kWidth, kHeight});
  RefPtr<Texture> texture = target.renderer()->createTexture(ballImage());
  RefPtr<Scene> scene = Scene::create();
  for (int i = 0; i < count; ++i) {
    RefPtr<Sprite> sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(startOf(i));
    sprite->setRotation(float(i % 360));
    sprite->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(1, {kTravel, 0}), MoveBy::create(1, {-kTravel, 0}))));
    sprite->runAction(RepeatForever::create(RotateBy::create(1, kTurnPerSecond)));
    scene->addChild(sprite);
  }
  director.runWithScene(scene);
  director.mainLoop(kFrame);
  for (auto _ : state) director.mainLoop(kFrame);
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["batches"] = target.renderer()->lastFrameStats().batches;
  scene = nullptr;
  texture = nullptr;
  Director::destroyInstance();
}

void rawQuads(benchmark::State& state, bool gl) {
  const int count = int(state.range(0));
  Target target(gl);
  SDL_Renderer* sdl = target.window ? target.window->renderer().sdlRenderer() : nullptr;
  if (gl && !sdl) {
    state.SkipWithError("no renderer");
    return;
  }
  SDL_Texture* texture = nullptr;
  if (sdl) {
    const Image image = ballImage();
    texture =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
    SDL_UpdateTexture(texture, nullptr, image.rgba.data(), kSide * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  }
  std::vector<SDL_Vertex> vertices(size_t(count) * 4);
  std::vector<int> indices(size_t(count) * 6);
  for (int i = 0; i < count; ++i) {
    const int b = i * 4;
    const int quad[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
    std::copy(quad, quad + 6, indices.begin() + i * 6);
  }
  double time = 0;
  for (auto _ : state) {
    time += kFrame;
    const double phase = std::fmod(time, 2.0);
    const float offset = float(phase < 1 ? phase : 2 - phase) * kTravel;
    for (int i = 0; i < count; ++i) {
      const Vec2 centre = startOf(i) + Vec2{offset, 0};
      const float radians = -float((i % 360) + time * kTurnPerSecond) * float(M_PI) / 180;
      const float c = std::cos(radians) * kSide / 2, s = std::sin(radians) * kSide / 2;
      const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
      const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
      for (int k = 0; k < 4; ++k) {
        const float x = centre.x + corners[k][0] * c - corners[k][1] * s;
        const float y = centre.y + corners[k][0] * s + corners[k][1] * c;
        vertices[size_t(i * 4 + k)] = {
            {x, kHeight - y}, {255, 255, 255, 255}, {uv[k][0], uv[k][1]}};
      }
    }
    if (sdl) {
      SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
      SDL_RenderClear(sdl);
      SDL_RenderGeometry(sdl, texture, vertices.data(), int(vertices.size()), indices.data(),
                         int(indices.size()));
      SDL_RenderPresent(sdl);
    }
    benchmark::DoNotOptimize(vertices.data());
  }
  state.SetItemsProcessed(state.iterations() * count);
  if (texture) SDL_DestroyTexture(texture);
}

// Prints the usual table, then engine / raw for each renderer and count.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (!run.error_occurred) {
        times_[run.benchmark_name()] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
      }
    }
  }
  // CPU time beside real time: on a busy machine Mesa's drawing threads wait for cores, which
  // shows in real time only.
  void printRatios() const {
    for (const auto& [name, engineTime] : times_) {
      if (name.rfind("engine/", 0) != 0) continue;
      const std::string raw = "raw/" + name.substr(7);
      auto found = times_.find(raw);
      if (found == times_.end() || found->second.real <= 0 || found->second.cpu <= 0) continue;
      std::printf("ratio %-16s engine / raw = %.2f (cpu %.2f)\n", name.substr(7).c_str(),
                  engineTime.real / found->second.real, engineTime.cpu / found->second.cpu);
    }
  }

 private:
  struct Times {
    double real, cpu;
  };
  std::map<std::string, Times> times_;
};

void registerAll() {
  for (bool gl : {false, true}) {
    const std::string renderer = gl ? "gl" : "null";
    benchmark::RegisterBenchmark(("engine/" + renderer).c_str(), engineSprites, gl)
        ->Arg(2000)
        ->Arg(20000)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("raw/" + renderer).c_str(), rawQuads, gl)
        ->Arg(2000)
        ->Arg(20000)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
}

}  // namespace

int main(int argc, char** argv) {
  registerAll();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios();
  benchmark::Shutdown();
  return 0;
}
