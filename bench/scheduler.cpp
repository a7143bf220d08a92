// One frame of the scheduler with 1,000 interval timers at 60 frames per second; half of them
// fire in a frame (0.01 s timers catch up, 0.1 s timers mostly wait).
#include "engine/core/Scheduler.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace engine;

void schedulerFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Scheduler scheduler;
  std::vector<int> targets(static_cast<size_t>(count) / 10 + 1);
  int64_t fired = 0;
  for (int i = 0; i < count; ++i) {
    const double interval = i % 2 ? 0.01 : 0.1;
    scheduler.schedule([&fired](float) { ++fired; }, &targets[static_cast<size_t>(i) / 10],
                       interval, false, "timer" + std::to_string(i));
  }
  for (auto _ : state) scheduler.update(1.0 / 60);
  benchmark::DoNotOptimize(fired);
  state.counters["per_timer"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(schedulerFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
