// How fast the `numbers` program plays a script headless (the default --draw shots), as game
// seconds per wall second, from process start to exit:
//
// toPicker:  launch, the title screen through its loading bar and intro, Play, the picker.
// tour:      tests/e2e/tour.txt without its screenshots: the title, its exit card, the picker and
//            each of the six activities.
//
// One iteration is one run of the program with a fresh data folder (a first start). Counters:
// game_s (the script's game time), cpu_s (the program's CPU, all threads) and speed (game
// seconds per wall second; the aim is at least 200).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "app/desktop/Script.h"

extern char** environ;

namespace {

constexpr const char* kToPicker = "wait 11\ntap 494 246\nwait 2\n";

std::string withoutScreenshots(const std::string& path) {
  std::ifstream in(path);
  std::string kept, line;
  while (std::getline(in, line)) {
    if (line.rfind("screenshot ", 0) != 0) kept += line + "\n";
  }
  return kept;
}

double gameSeconds(const std::string& text) {
  auto script = desktop::parseScript(text);
  double seconds = 0;
  if (auto* commands = std::get_if<desktop::Script>(&script)) {
    for (const desktop::Command& command : *commands) {
      if (command.kind == desktop::CommandKind::Wait) seconds += command.seconds;
    }
  }
  return seconds;
}

struct Run {
  bool ok = false;
  double wall = 0, cpu = 0;
};

Run play(const std::string& folder, const std::string& scriptFile) {
  std::vector<std::string> arguments = {NUMBERS_PROGRAM,  "--headless",       "--offline",
                                        "--assets",       NUMBERS_ASSETS_DIR, "--data",
                                        folder + "/data", "--script",         scriptFile};
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  Run run;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
              double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

void speed(benchmark::State& state, const std::string& script) {
  std::string pattern = (std::filesystem::temp_directory_path() / "numbers-bench-XXXXXX").string();
  const std::string folder = ::mkdtemp(pattern.data());
  const std::string scriptFile = folder + "/script.txt";
  std::ofstream(scriptFile) << script;
  const double game = gameSeconds(script);
  double wall = 0, cpu = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(folder + "/data");
    const Run run = play(folder, scriptFile);
    if (!run.ok) {
      state.SkipWithError("the program failed");
      break;
    }
    state.SetIterationTime(run.wall);
    wall += run.wall;
    cpu += run.cpu;
  }
  std::filesystem::remove_all(folder);
  if (wall <= 0) return;
  const double runs = double(state.iterations());
  state.counters["game_s"] = game;
  state.counters["cpu_s"] = cpu / runs;
  state.counters["speed"] = game * runs / wall;
}

void toPicker(benchmark::State& state) { speed(state, kToPicker); }
void tour(benchmark::State& state) {
  speed(state, withoutScreenshots(NUMBERS_SOURCE_DIR "/tests/e2e/tour.txt"));
}

BENCHMARK(toPicker)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(tour)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
