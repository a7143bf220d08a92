// Sprite throughput: N textured 64x64 quads, each moving back and forth and turning, one frame.
//
// engine/R/N:  N sprites with a move and a rotate action each, in a scene of the director:
//              actions, transforms, the renderer's queue and batching, the backend's drawing.
// raw/R/N:     the same motion computed in a plain loop that writes SDL vertices itself and
//              hands them to SDL_RenderGeometry in one call (on null: builds them only).
// R is null (the CPU side alone), sdl (SDL's renderer on its offscreen driver, OpenGL through EGL
// and Mesa) or gl (our GL renderer there; the raw loop draws through SDL's renderer for it too).
// Every frame is finished before the next, so a frame's time is what drawing it costs.
//
// Each case runs 3 times (--benchmark_repetitions=N for more). Per frame it counts main_ms, the
// CPU time of the benchmark's thread, and process_ms, that of the whole process (Mesa draws on
// threads of its own). The table after the runs holds the medians of the repetitions and
// engine / raw for each of real time, main-thread and process CPU.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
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
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/director/Director.h"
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

double cpuSeconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// CPU time of the calling thread and of the process from construction to report(), as
// milliseconds per iteration.
class CpuCounters {
 public:
  CpuCounters()
      : main_(cpuSeconds(CLOCK_THREAD_CPUTIME_ID)),
        process_(cpuSeconds(CLOCK_PROCESS_CPUTIME_ID)) {}
  void report(benchmark::State& state) const {
    const auto perFrame = benchmark::Counter::kAvgIterations;
    state.counters["main_ms"] = {(cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - main_) * 1e3, perFrame};
    state.counters["process_ms"] = {(cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process_) * 1e3,
                                    perFrame};
  }

 private:
  double main_, process_;
};

enum class Drawing { Null, Sdl, Gl };

// The drawing side of a run: a null renderer, or a hidden GL window.
struct Target {
  explicit Target(Drawing drawing) {
    if (drawing == Drawing::Null) {
      null = std::make_unique<NullRenderer>(kWidth, kHeight);
      return;
    }
    window = SdlWindow::create(
        {.width = kWidth,
         .height = kHeight,
         .headless = true,
         .renderer = drawing == Drawing::Gl ? WindowRendererKind::Gl : WindowRendererKind::Sdl});
    // As the program runs without screenshots.
    if (window) window->renderer().setKeepFrames(false);
  }
  Renderer* renderer() {
    return null ? static_cast<Renderer*>(null.get()) : window ? &window->renderer() : nullptr;
  }

  std::unique_ptr<NullRenderer> null;
  std::unique_ptr<SdlWindow> window;
};

void engineSprites(benchmark::State& state, Drawing drawing) {
  Log::setEcho(false);
  const int count = int(state.range(0));
  Target target(drawing);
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
  const CpuCounters cpu;
  for (auto _ : state) director.mainLoop(kFrame);
  cpu.report(state);
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["batches"] = target.renderer()->lastFrameStats().batches;
  scene = nullptr;
  texture = nullptr;
  Director::destroyInstance();
}

void rawQuads(benchmark::State& state, Drawing drawing) {
  const int count = int(state.range(0));
  // The raw loop hands its vertices to SDL's renderer itself.
  const bool gl = drawing != Drawing::Null;
  Target target(gl ? Drawing::Sdl : Drawing::Null);
  auto* renderer = target.window ? dynamic_cast<SdlRenderer*>(&target.window->renderer()) : nullptr;
  SDL_Renderer* sdl = renderer ? renderer->sdlRenderer() : nullptr;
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
  const CpuCounters cpu;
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
      renderer->finishDrawing();
    }
    benchmark::DoNotOptimize(vertices.data());
  }
  cpu.report(state);
  state.SetItemsProcessed(state.iterations() * count);
  if (texture) SDL_DestroyTexture(texture);
}

// Prints the usual table, then the medians of the repetitions and engine / raw for each case.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      Samples& samples = samples_[run.run_name.str()];
      samples.real.push_back(run.GetAdjustedRealTime());
      samples.main.push_back(counter(run, "main_ms"));
      samples.process.push_back(counter(run, "process_ms"));
    }
  }
  // On a busy machine Mesa's threads wait for cores, which shows in real time only; process CPU
  // is what the drawing costs the machine.
  void printRatios() const {
    std::printf("\nmedians of the repetitions, ms per frame\n");
    std::printf("%-12s %32s | %32s | %20s\n", "", "engine", "raw", "engine / raw");
    std::printf("%-12s %10s %10s %10s | %10s %10s %10s | %6s %6s %6s\n", "case", "real", "main cpu",
                "all cpu", "real", "main cpu", "all cpu", "real", "main", "all");
    for (const auto& [name, engine] : samples_) {
      if (name.rfind("engine/", 0) != 0) continue;
      const std::string which = name.substr(7);
      // Our GL renderer is held against the raw loop on SDL's renderer.
      auto raw =
          samples_.find("raw/" + (which.rfind("gl/", 0) == 0 ? "sdl" + which.substr(2) : which));
      const std::string shown = which.substr(0, which.find("/real_time"));
      if (raw == samples_.end()) continue;
      const Medians e = engine.medians(), r = raw->second.medians();
      std::printf("%-12s %10.3f %10.3f %10.3f | %10.3f %10.3f %10.3f | %6.2f %6.2f %6.2f\n",
                  shown.c_str(), e.real, e.main, e.process, r.real, r.main, r.process,
                  ratio(e.real, r.real), ratio(e.main, r.main), ratio(e.process, r.process));
    }
  }

 private:
  struct Medians {
    double real, main, process;
  };
  struct Samples {
    std::vector<double> real, main, process;
    Medians medians() const { return {median(real), median(main), median(process)}; }
  };
  static double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t half = values.size() / 2;
    return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
  }
  static double ratio(double a, double b) { return b > 0 ? a / b : 0; }
  static double counter(const Run& run, const char* name) {
    auto found = run.counters.find(name);
    return found == run.counters.end() ? 0 : double(found->second);
  }
  std::map<std::string, Samples> samples_;
};

void registerAll() {
  for (auto [drawing, name] : {std::pair{Drawing::Null, "null"}, std::pair{Drawing::Sdl, "sdl"},
                               std::pair{Drawing::Gl, "gl"}}) {
    const std::string renderer = name;
    benchmark::RegisterBenchmark(("engine/" + renderer).c_str(), engineSprites, drawing)
        ->Arg(2000)
        ->Arg(20000)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    if (drawing == Drawing::Gl) continue;  // its raw loop is the sdl one
    benchmark::RegisterBenchmark(("raw/" + renderer).c_str(), rawQuads, drawing)
        ->Arg(2000)
        ->Arg(20000)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
}

}  // namespace

int main(int argc, char** argv) {
  registerAll();
  // Three repetitions unless the command line says otherwise (a later flag wins).
  std::vector<char*> arguments(argv, argv + argc);
  std::string repetitions = "--benchmark_repetitions=3";
  arguments.insert(arguments.begin() + 1, repetitions.data());
  int count = int(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  argc = count;
  argv = arguments.data();
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios();
  benchmark::Shutdown();
  return 0;
}
