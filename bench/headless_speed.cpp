// How fast the `numbers` program plays a script headless (the default --draw shots), as game
// seconds per wall second, from process start to exit:
//
// toPicker:  launch, the title screen through its loading bar and intro, Play, the picker.
// tour:      tests/e2e/tour.txt without its screenshots: the title, its exit card, the picker and
//            each of the six activities.
//
// One iteration is one run of the program with a fresh data folder (a first start); ten of them,
// since a run of a few tens of milliseconds on a shared machine varies by a third. A run counts
// only when it exits with status 0 and its event log shows the screens the script goes through, in
// order, with no warning or error logged; otherwise the benchmark stops with an error naming what
// went wrong, and the program exits with status 1. (A run whose title screen fails to build still
// ends with status 0, and would be timed as a fast one.) Counters: game_s (the script's game time),
// cpu_s (the program's CPU, all threads) and speed (game seconds per wall second; the aim is at
// least 200).
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "app/automation/Script.h"
#include "tools/childprocess/ChildProcess.h"

namespace {

constexpr const char* kToPicker = "wait 11\ntap 494 246\nwait 2\n";

// The screens each script enters, in order.
const std::vector<std::string> kToPickerScreens = {"Splash", "LevelSelect"};
const std::vector<std::string> kTourScreens = {
    "Splash",          "LevelSelect", "MakeCountPair", "LevelSelect",    "NumberCounting",
    "LevelSelect",     "MatchCard",   "LevelSelect",   "FindDifference", "LevelSelect",
    "CompletePattern", "LevelSelect", "Join_Dots",     "LevelSelect"};

// Set by a run that went wrong; main's exit status.
bool failed = false;

std::string withoutScreenshots(const std::string& path) {
  std::ifstream in(path);
  std::string kept, line;
  while (std::getline(in, line)) {
    if (line.rfind("screenshot ", 0) != 0) kept += line + "\n";
  }
  return kept;
}

double gameSeconds(const std::string& text) {
  auto script = automation::parseScript(text);
  double seconds = 0;
  if (auto* commands = std::get_if<automation::Script>(&script)) {
    for (const automation::Command& command : *commands) {
      if (command.kind == automation::CommandKind::Wait) seconds += command.seconds;
    }
  }
  return seconds;
}

bool isText(const rapidjson::Value& event, const char* name) {
  return event.HasMember(name) && event[name].IsString();
}

// What is wrong with the run's event log, or "" when it entered exactly the screens expected and
// logged no warning or error.
std::string checkEvents(const std::string& file, const std::vector<std::string>& screens) {
  std::ifstream in(file);
  if (!in) return "no event log";
  std::vector<std::string> entered;
  std::string line;
  while (std::getline(in, line)) {
    rapidjson::Document event;
    event.Parse(line.c_str());
    if (event.HasParseError() || !event.IsObject() || !isText(event, "type")) {
      return "a line of the event log is not an event: " + line;
    }
    const std::string type = event["type"].GetString();
    if (type == "scene" && isText(event, "screen")) entered.push_back(event["screen"].GetString());
    if (type == "log" && !(isText(event, "level") && event["level"] == "info")) {
      return "the program logged: " + line;
    }
  }
  if (entered == screens) return "";
  std::string seen;
  for (const std::string& screen : entered) seen += " " + screen;
  return "screens entered:" + (seen.empty() ? std::string(" none") : seen) + "; expected " +
         std::to_string(screens.size()) + " screens from " + screens.front() + " to " +
         screens.back();
}

struct Run {
  std::string problem;  // "" for a good run
  double wall = 0, cpu = 0;
};

Run play(const std::string& folder, const std::string& scriptFile,
         const std::vector<std::string>& screens) {
  const std::string events = folder + "/events.jsonl";
  const auto start = std::chrono::steady_clock::now();
  const auto program = childprocess::ChildProcess::start(
      {.arguments = {NUMBERS_PROGRAM, "--headless", "--offline", "--assets", NUMBERS_ASSETS_DIR,
                     "--data", folder + "/data", "--script", scriptFile, "--events", events}});
  if (!program) return {"the program could not be started"};
  const int status = program->wait();
  Run run;
  run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.cpu = program->cpuSeconds();
  if (status > 128) {
    run.problem = "the program was killed by signal " + std::to_string(status - 128);
  } else if (status != 0) {
    run.problem = "the program exited with status " + std::to_string(status);
  } else {
    run.problem = checkEvents(events, screens);
  }
  return run;
}

void speed(benchmark::State& state, const std::string& script,
           const std::vector<std::string>& screens) {
  std::string pattern = (std::filesystem::temp_directory_path() / "numbers-bench-XXXXXX").string();
  const std::string folder = ::mkdtemp(pattern.data());
  const std::string scriptFile = folder + "/script.txt";
  std::ofstream(scriptFile) << script;
  const double game = gameSeconds(script);
  double wall = 0, cpu = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(folder + "/data");
    const Run run = play(folder, scriptFile, screens);
    if (!run.problem.empty()) {
      std::fprintf(stderr, "bench_headless_speed: %s\n", run.problem.c_str());
      state.SkipWithError(run.problem.c_str());
      failed = true;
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

void toPicker(benchmark::State& state) { speed(state, kToPicker, kToPickerScreens); }
void tour(benchmark::State& state) {
  speed(state, withoutScreenshots(NUMBERS_SOURCE_DIR "/tests/e2e/tour.txt"), kTourScreens);
}

BENCHMARK(toPicker)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(tour)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return failed ? 1 : 0;
}
