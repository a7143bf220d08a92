#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/ImageCodec.h"
#include "tests/engine/assets_TempFolder.h"
#include "tools/childprocess/ChildProcess.h"

namespace {

using childprocess::ChildProcess;
using engine::testing::TempFolder;

struct ProgramRun {
  int status = -1;
  std::string out, err;
};

// Runs the program with arguments (no shell), capturing what it prints; environment (NAME=VALUE)
// over the test's own.
ProgramRun runProgram(const TempFolder& folder, std::vector<std::string> arguments,
                      std::vector<std::string> environment = {}) {
  arguments.insert(arguments.begin(), NUMBERS_PROGRAM);
  std::unique_ptr<ChildProcess> program =
      ChildProcess::start({.arguments = arguments,
                           .environment = std::move(environment),
                           .stdoutFile = folder.file("stdout"),
                           .stderrFile = folder.file("stderr")});
  ProgramRun run;
  if (program) run.status = program->wait();
  run.out = folder.read("stdout");
  run.err = folder.read("stderr");
  return run;
}

// A headless run of script with its own data folder; extra options after.
ProgramRun runScript(const TempFolder& folder, const std::string& script,
                     std::vector<std::string> extra = {}) {
  folder.write("script.txt", script);
  // Extra options first, so that extra asset folders are searched before the generated ones.
  std::vector<std::string> arguments = std::move(extra);
  arguments.insert(arguments.end(), {"--headless", "--assets", NUMBERS_ASSETS_DIR, "--data",
                                     folder.file("data"), "--script", folder.file("script.txt")});
  return runProgram(folder, arguments);
}

std::optional<engine::Image> readPng(const TempFolder& folder, const std::string& name) {
  const std::string bytes = folder.read(name);
  return engine::decodeImage(
      std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), name);
}

size_t distinctColours(const engine::Image& image) {
  std::set<uint32_t> colours;
  for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
    colours.insert(uint32_t(image.rgba[i]) << 16 | uint32_t(image.rgba[i + 1]) << 8 |
                   image.rgba[i + 2]);
  }
  return colours.size();
}

TEST(Program, BootsToTheFirstScreenAndItsScreenshotIsAPicture) {
  TempFolder folder;
  const ProgramRun run =
      runScript(folder, "wait 1\nscreenshot " + folder.file("boot.png") + "\nstate\n");
  ASSERT_EQ(run.status, 0) << run.err;
  std::optional<engine::Image> shot = readPng(folder, "boot.png");
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width, 1024);
  EXPECT_EQ(shot->height, 768);
  EXPECT_GT(distinctColours(*shot), 200u) << "a blank or flat screenshot";
  EXPECT_NE(run.out.find("{\"scene\":"), std::string::npos) << run.out;
}

TEST(Program, OtherWindowSizesBootAndDrawAtTheirSize) {
  for (auto [size, width, height] :
       {std::tuple{"2048x1536", 2048, 1536}, std::tuple{"768x1024", 768, 1024}}) {
    TempFolder folder;
    const ProgramRun run =
        runScript(folder, "wait 0.5\nscreenshot " + folder.file("s.png") + "\n", {"--size", size});
    ASSERT_EQ(run.status, 0) << size << ": " << run.err;
    std::optional<engine::Image> shot = readPng(folder, "s.png");
    ASSERT_TRUE(shot) << size;
    EXPECT_EQ(shot->width, width) << size;
    EXPECT_EQ(shot->height, height) << size;
    EXPECT_GT(distinctColours(*shot), 200u) << size;
  }
}

// Offline: replies of a live server arrive after wall-clock delays, at frames no script controls.
TEST(Program, TheSameSeedAndScriptGiveTheSameEventLogByteForByte) {
  // Through Play and the picker into counting, whose flowers and numbers the seed draws, with a
  // tap, the back key, a pause and the host calls on the way.
  const std::string script =
      "wait 11\ntap 494 246\nwait 1.6\ntap 512 617\nwait 2.7\ntap 300 300\nkey back\n"
      "wait 0.5\npause\nwait 0.2\nresume\nhost AvailAd\nnet offline\nwait 0.5\n";
  std::string logs[2];
  for (std::string& log : logs) {
    TempFolder folder;
    const ProgramRun run = runScript(
        folder, script, {"--seed", "7", "--offline", "--events", folder.file("ev.jsonl")});
    ASSERT_EQ(run.status, 0) << run.err;
    log = folder.read("ev.jsonl");
  }
  EXPECT_GT(logs[0].size(), 200u);
  EXPECT_NE(logs[0].find("\"route\":\"onNumberCounting\""), std::string::npos) << logs[0];
  EXPECT_EQ(logs[0], logs[1]);
}

TEST(Program, AGameThatEndsItselfStartsAgainAtARelaunchAndTheRestOfItsWaitIsSkipped) {
  // As a monkey's replay has it: the game ends in the middle of a wait, the commands up to the
  // relaunch are what the monkey dropped.
  TempFolder folder;
  const ProgramRun run =
      runScript(folder, "wait 3\nhost endGame\nwait 600\ntap 1 1\nrelaunch\nwait 2\nstate\n",
                {"--offline", "--events", folder.file("ev.jsonl")});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string log = folder.read("ev.jsonl");
  const size_t first = log.find("\"route\":\"onSplash\"");
  ASSERT_NE(first, std::string::npos) << log;
  EXPECT_NE(log.find("\"route\":\"onSplash\"", first + 1), std::string::npos) << log;
  EXPECT_NE(log.find("the game starts again"), std::string::npos);
  EXPECT_NE(run.out.find("{\"scene\":\"Splash\""), std::string::npos) << run.out;
}

TEST(Program, ABadScriptLineStopsBeforeTheRunWithItsNumber) {
  TempFolder folder;
  const ProgramRun run = runScript(folder, "# fine\nwait 1\nfly 3 4\nwait 100\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("script:3: unknown command 'fly'"), std::string::npos) << run.err;
}

TEST(Program, BadOptionsExitWithStatusTwoAndTheUsage) {
  for (std::vector<std::string> arguments :
       {std::vector<std::string>{"--turbo"},
        {"--size", "0x0"},
        {"--seed"},
        {"--script", "/nonexistent/script.txt"},
        {"--headless", "--fullscreen"},
        // Would play the script, then spin a core for ever with no window to close.
        {"--headless", "--keep-open", "--script", "/nonexistent/script.txt"}}) {
    TempFolder folder;
    const ProgramRun run = runProgram(folder, arguments);
    EXPECT_EQ(run.status, 2) << arguments[0];
    EXPECT_NE(run.err.find("numbers: "), std::string::npos) << run.err;
  }
  TempFolder folder;
  EXPECT_NE(runProgram(folder, {"--turbo"}).err.find("usage: numbers"), std::string::npos);
  const ProgramRun help = runProgram(folder, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--headless"), std::string::npos);
  const ProgramRun version = runProgram(folder, {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("numbers ", 0), 0u) << version.out;
}

TEST(Program, AWindowWithNoDisplaySaysSoAndExitsWithStatusOne) {
  TempFolder folder;
  // As over plain SSH: SDL would fall back to its off-screen driver and play invisibly.
  const ProgramRun run = runProgram(
      folder, {"--feed", "none", "--data", folder.file("data"), "--assets", NUMBERS_ASSETS_DIR},
      {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("no display to open a window on"), std::string::npos) << run.err;
}

TEST(Program, StderrGetsWarningsAndErrorsAndVerboseEveryLineWhileTheEventLogKeepsThemAll) {
  for (const bool verbose : {false, true}) {
    TempFolder folder;
    std::vector<std::string> extra = {"--offline", "--events", folder.file("ev.jsonl")};
    if (verbose) extra.push_back("--verbose");
    const ProgramRun run = runScript(folder, "wait 2\n", extra);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("[info ") != std::string::npos, verbose) << run.err;
    EXPECT_NE(folder.read("ev.jsonl").find("\"level\":\"info\""), std::string::npos);
  }
}

TEST(Program, ABrokenPictureIsALogLineAndTheGameGoesOn) {
  TempFolder folder;
  folder.write("override/splash_bg.png", "\x89PNG\r\n\x1a\n not really");
  const ProgramRun run =
      // The title's play button takes touches once the loading bar and the intro are over.
      runScript(folder, "wait 11\ntap 494 246\nwait 1.5\n",
                {"--assets", folder.file("override"), "--events", folder.file("ev.jsonl")});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string events = folder.read("ev.jsonl");
  EXPECT_NE(events.find("splash_bg.png"), std::string::npos) << "the bad picture is named";
  EXPECT_NE(events.find("\"route\":\"onLevelSelect\""), std::string::npos)
      << "the title screen still works";
}

TEST(Program, AScreenshotThatCannotBeWrittenFailsTheRun) {
  TempFolder folder;
  const ProgramRun run = runScript(folder, "wait 0.1\nscreenshot /nonexistent/dir/s.png\nwait 5\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("script:2: screenshot /nonexistent/dir/s.png"), std::string::npos)
      << run.err;
}

// What a child does: the title screen through its loading bar and intro, play, the counting tile,
// home from the counting activity's menu, the back key to the title, the back key again and "No"
// on the exit confirmation; at a landscape and a portrait size, with a screenshot of each stage.
TEST(Program, TourFromTheTitleThroughThePickerIntoCountingAndBack) {
  struct Size {
    const char* size;
    const char* no;  // the exit card's "No": the card scales uniformly, so it moves in design space
  };
  for (const Size& s : {Size{"1024x768", "592 279"}, Size{"768x1024", "592 325"}}) {
    SCOPED_TRACE(s.size);
    TempFolder folder;
    const std::string script = std::string("wait 11\nscreenshot ") + folder.file("title.png") +
                               "\ntap 494 246\nwait 1.6\nscreenshot " + folder.file("picker.png") +
                               "\ntap 512 617\nwait 2.7\nscreenshot " +
                               folder.file("counting.png") +
                               "\ntap 68 710\nwait 0.5\ntap 168 710\nwait 0.7\nkey back\n"
                               "wait 11.5\nkey back\nwait 1\nscreenshot " +
                               folder.file("exit.png") + "\ntap " + s.no + "\nwait 1\nstate\n";
    const ProgramRun run = runScript(
        folder, script, {"--size", s.size, "--offline", "--events", folder.file("ev.jsonl")});
    ASSERT_EQ(run.status, 0) << run.err;

    std::vector<std::string> routes;
    std::istringstream events(folder.read("ev.jsonl"));
    for (std::string line; std::getline(events, line);) {
      const size_t at = line.find("\"route\":\"");
      if (line.find("\"type\":\"route\"") == std::string::npos || at == std::string::npos) continue;
      const size_t from = at + 9;
      routes.push_back(line.substr(from, line.find('"', from) - from));
    }
    EXPECT_EQ(routes, (std::vector<std::string>{"onSplash", "onLevelSelect", "onNumberCounting",
                                                "onLevelSelect", "onSplash"}));
    const std::string log = folder.read("ev.jsonl");
    EXPECT_NE(log.find("vocal_selection_3.mp3"), std::string::npos);
    EXPECT_NE(log.find("\"call\":\"isAvailAd\""), std::string::npos);
    // The state line comes last: the game was still running, back on the title screen.
    EXPECT_NE(run.out.find("{\"scene\":\"Splash\""), std::string::npos) << run.out;

    for (const char* stage : {"title.png", "picker.png", "counting.png", "exit.png"}) {
      std::optional<engine::Image> shot = readPng(folder, stage);
      ASSERT_TRUE(shot) << stage;
      EXPECT_EQ(std::to_string(shot->width) + "x" + std::to_string(shot->height), s.size);
      EXPECT_GT(distinctColours(*shot), 200u) << stage;
    }
  }
}

// Every occurrence of from in text replaced by to.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// The tour of every screen (tests/e2e/tour.txt), headless at a small size in both draw modes:
// drawing only the frames that screenshots read gives the pictures and the event log of drawing
// every frame, so nothing the GL drawing keeps between frames is missed; and the tour without
// its screenshots, never drawn at all, gives the same event log.
TEST(Program, DrawingOnlyTheFramesScreenshotsReadChangesNoPictureAndNoEvent) {
  std::ifstream in(NUMBERS_SOURCE_DIR "/tests/e2e/tour.txt", std::ios::binary);
  const std::string tour(std::istreambuf_iterator<char>(in), {});
  std::vector<std::string> pictures;
  std::istringstream lines(tour);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("screenshot ", 0) == 0) pictures.push_back(line.substr(11));
  }
  ASSERT_GT(pictures.size(), 20u);

  TempFolder every, shots;
  std::string logs[2];
  for (int run = 0; run < 2; ++run) {
    const TempFolder& folder = run == 0 ? every : shots;
    const ProgramRun result =
        runScript(folder, replaced(tour, "screenshot ", "screenshot " + folder.path() + "/"),
                  {"--size", "256x192", "--offline", "--draw", run == 0 ? "every" : "shots",
                   "--events", folder.file("ev.jsonl")});
    ASSERT_EQ(result.status, 0) << result.err;
    logs[run] = replaced(folder.read("ev.jsonl"), folder.path(), "FOLDER");
  }
  EXPECT_EQ(logs[0], logs[1]);

  // Without screenshots nothing is drawn at all (the null renderer): the same run all the same.
  TempFolder bare;
  std::string withoutShots;
  std::istringstream tourLines(tour);
  for (std::string line; std::getline(tourLines, line);) {
    if (line.rfind("screenshot ", 0) != 0) withoutShots += line + "\n";
  }
  const ProgramRun result = runScript(
      bare, withoutShots, {"--size", "256x192", "--offline", "--events", bare.file("ev.jsonl")});
  ASSERT_EQ(result.status, 0) << result.err;
  std::string expected;
  std::istringstream events(logs[0]);
  for (std::string line; std::getline(events, line);) {
    if (line.find("\"type\":\"screenshot\"") == std::string::npos) expected += line + "\n";
  }
  EXPECT_EQ(bare.read("ev.jsonl"), expected);

  for (const std::string& picture : pictures) {
    const std::string drawn = every.read(picture);
    EXPECT_GT(drawn.size(), 1000u) << picture;
    EXPECT_TRUE(drawn == shots.read(picture)) << picture << " differs";
  }
}

}  // namespace
