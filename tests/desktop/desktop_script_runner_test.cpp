/*
 * Plays parsed scripts through ScriptRunner against a target that records calls in place of a
 * running game, then compares the calls with the frames they fell in. The test stands in for the
 * host's loop: runReady() carries out what is due, a frame no longer than pendingWait() passes,
 * and elapse() tells the runner so. The runner does not move the target's clock, so the loop has
 * to advance both by the same amount.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/automation/ScriptRunner.h"

namespace automation {
namespace {

// Records what the runner asks, stamped with the game time the test has let pass.
class RecordingTarget : public ScriptTarget {
 public:
  void touchDown(engine::Vec2 p, int f) override { note("down " + point(p) + finger(f)); }
  void touchMove(engine::Vec2 p, int f) override { note("move " + point(p) + finger(f)); }
  void touchUp(engine::Vec2 p, int f) override { note("up " + point(p) + finger(f)); }
  void resize(int width, int height) override {
    note("size " + std::to_string(width) + " " + std::to_string(height));
  }
  // Finger 0 is left out of the note, so scripts with a single finger give plain "down 10,20"
  // lines.
  static std::string finger(int f) { return f == 0 ? "" : " finger " + std::to_string(f); }
  void keyBack() override { note("back"); }
  void pause() override { note("pause"); }
  void resume() override { note("resume"); }
  void callHost(const std::string& name) override { note("host " + name); }
  void setOnline(bool online) override { note(online ? "online" : "offline"); }
  bool screenshot(const std::string& file, std::string& error) override {
    // Noted before the outcome is decided, so a failed attempt is still among the calls. Only
    // fail.png fails, and only then is the error text set.
    note("screenshot " + file);
    if (file == "fail.png") error = "disk full";
    return file != "fail.png";
  }
  // The state, tree and frames lines are not noted as calls: a test sees them through the runner's
  // line writer instead.
  std::string stateLine() override { return "{\"scene\":\"Splash\"}"; }
  std::vector<std::string> treeLines() override { return {"{\"depth\":0}", "{\"depth\":1}"}; }
  std::string framesLine() override { return "{\"frames\":{}}"; }

  static std::string point(engine::Vec2 p) {
    return std::to_string(int(p.x)) + "," + std::to_string(int(p.y));
  }
  void note(const std::string& what) {
    // Turns seconds into a frame number at 60 a second. Adding 0.5 before cutting off rounds to
    // the nearest, so a sum of frame times a hair under 0.5 seconds still reads 30 and not 29.
    calls.push_back(std::to_string(int(time * 60 + 0.5)) + ": " + what);
  }

  double time = 0;
  std::vector<std::string> calls;
};

// The frame loop of the program, reduced to what the runner sees.
bool play(ScriptRunner& runner, RecordingTarget& target, int& frames) {
  // Returns false as soon as a command fails. The frame count is added to, not reset, so it runs
  // on over several calls.
  while (!runner.finished()) {
    if (!runner.runReady()) return false;
    // Checked again because runReady() may have carried out the last command, leaving no wait to
    // take a frame from.
    if (runner.finished()) break;
    // The last frame of a wait is cut to what is left of it, so the next command comes on time and
    // not at the next whole frame.
    const double dt = std::min(kFrameSeconds, runner.pendingWait());
    target.time += dt;
    runner.elapse(dt);
    ++frames;
  }
  return true;
}

// std::get throws when the text does not parse, so a slip in a test's script ends that test
// instead of running as an empty one.
Script parse(const char* text) { return std::get<Script>(parseScript(text)); }

TEST(DesktopScriptRunner, CommandsRunAtTheirFramesAndWaitsAddUp) {
  RecordingTarget target;
  std::FILE* out = std::tmpfile();
  ScriptRunner runner(parse("wait 0.5\ntap 10 20\nkey back\nwait 0.25\nstate\ntree\n"
                            "host endGame\nnet offline\nscreenshot a.png\n"),
                      target, writeLinesTo(out));
  int frames = 0;
  ASSERT_TRUE(play(runner, target, frames));
  // 30 frames for the half second, two for the tap (one after the down, one after the up), one for
  // the key and 15 for the quarter second. The commands after that take no time, which is why they
  // are all stamped 48.
  EXPECT_EQ(frames, 30 + 2 + 1 + 15);
  EXPECT_EQ(target.calls,
            (std::vector<std::string>{"30: down 10,20", "31: up 10,20", "32: back",
                                      "48: host endGame", "48: offline", "48: screenshot a.png"}));
  // The stream was last written to, so it has to be repositioned before it can be read.
  std::rewind(out);
  char buffer[256] = {};
  std::string printed(buffer, std::fread(buffer, 1, sizeof buffer - 1, out));
  EXPECT_EQ(printed, "{\"scene\":\"Splash\"}\n{\"depth\":0}\n{\"depth\":1}\n");
  std::fclose(out);
}

TEST(DesktopScriptRunner, AWaitThatIsNoWholeNumberOfFramesEndsOnTime) {
  RecordingTarget target;
  ScriptRunner runner(parse("wait 0.11\ndown 1 1\nwait 0.005\nup 1 1\n"), target,
                      writeLinesTo(stdout));
  int frames = 0;
  ASSERT_TRUE(play(runner, target, frames));
  EXPECT_EQ(frames, 7 + 1);  // 6 whole frames and a part, then a part frame
  // The waits add up exactly: 0.11 + 0.005 seconds, not the 8/60 (about 0.133) that eight whole
  // frames would take.
  EXPECT_NEAR(target.time, 0.115, 1e-9);
}

TEST(DesktopScriptRunner, AFailedScreenshotStopsTheRunWithItsLine) {
  RecordingTarget target;
  ScriptRunner runner(parse("wait 0.1\nscreenshot fail.png\ntap 5 5\n"), target,
                      writeLinesTo(stdout));
  int frames = 0;
  EXPECT_FALSE(play(runner, target, frames));
  // Script lines are counted from 1, and the screenshot stands on the second.
  EXPECT_EQ(runner.error(), "script:2: screenshot fail.png: disk full");
  EXPECT_EQ(target.calls.size(), 1u) << "nothing runs after the failure";
  // The failure lasts: asking again does not move on to the tap.
  EXPECT_FALSE(runner.runReady());
}

// The frames (counted from 1) that the runner says a screenshot will read.
std::vector<int> framesRead(const char* text) {
  RecordingTarget target;
  ScriptRunner runner(parse(text), target, writeLinesTo(stdout));
  std::vector<int> read;
  int frame = 0;
  while (!runner.finished() && runner.runReady() && !runner.finished()) {
    const double dt = std::min(kFrameSeconds, runner.pendingWait());
    ++frame;
    // Asked before elapse(), with the length of the frame about to pass: whether to keep this
    // frame's picture must be known before the screenshot command itself comes up.
    if (runner.screenshotReads(dt)) read.push_back(frame);
    runner.elapse(dt);
  }
  return read;
}

TEST(DesktopScriptRunner, TheFrameBeforeEachScreenshotIsTheOneItReads) {
  // 0.05 seconds is three frames. A tap adds two, so the screenshot after it reads frame 5. Frames
  // 4 to 6 pass while paused and do not count: a screenshot right after the resume still reads
  // frame 3, and one after three more frames reads 9. 0.025 seconds is a whole and a part frame,
  // giving 2, and 0.02 takes two more, giving 4. "wait 0" adds none, and two screenshots in a row
  // share one frame.
  const struct {
    const char* script;
    std::vector<int> frames;
  } cases[] = {
      {"wait 0.05\nscreenshot a.png\nwait 0.05\n", {3}},
      {"wait 0.05\nstate\nwait 0\ndown 1 1\nscreenshot a.png\nscreenshot b.png\n", {3}},
      {"wait 0.05\ntap 1 1\nscreenshot a.png\n", {5}},
      {"wait 0.05\npause\nwait 0.05\nresume\nscreenshot a.png\n", {3}},
      {"wait 0.05\npause\nwait 0.05\nresume\nwait 0.05\nscreenshot a.png\n", {9}},
      {"wait 0.025\nscreenshot a.png\nwait 0.02\nscreenshot b.png\n", {2, 4}},
      {"wait 0.05\nstate\n", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(framesRead(c.script), c.frames) << c.script;
}

TEST(DesktopScriptRunner, AGameThatEndsSkipsTheRestOfItsActionToTheRelaunch) {
  RecordingTarget target;
  ScriptRunner runner(parse("down 1 1\nwait 0.5\nup 1 1\nwait 0.1\nrelaunch\nkey back\n"), target,
                      writeLinesTo(stdout));
  ASSERT_TRUE(runner.runReady());
  runner.elapse(kFrameSeconds);  // the game ends itself in this frame
  // Drops the rest of the half-second wait, the up and the second wait, leaving the relaunch next
  // in line.
  ASSERT_TRUE(runner.skipToRelaunch());
  ASSERT_TRUE(runner.runReady());
  ASSERT_TRUE(runner.relaunchDue());  // the host starts the game again
  // A new target whose clock starts at 0, so the key after the relaunch is stamped frame 0 there
  // and nothing more reaches the old target.
  RecordingTarget relaunched;
  runner.relaunched(relaunched);
  int frames = 0;
  ASSERT_TRUE(play(runner, relaunched, frames));
  EXPECT_EQ(target.calls, (std::vector<std::string>{"0: down 1,1"}));
  EXPECT_EQ(relaunched.calls, (std::vector<std::string>{"0: back"}));
  EXPECT_FALSE(runner.skipToRelaunch());  // none left: the program ends
}

TEST(DesktopScriptRunner, CommandsAppendedAfterTheLastOnesRunInTurn) {
  RecordingTarget target;
  ScriptRunner runner(parse("down 1 1\nwait 0.1\n"), target, writeLinesTo(stdout));
  int frames = 0;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(play(runner, target, frames));
    // Appending to a finished runner gives it work again. Each 0.1 second wait is six frames and
    // the target's clock runs on, hence 6, 12 and 18; the third append is played by the call after
    // the loop.
    runner.append(parse("up 2 2\nwait 0.1\n"));
  }
  ASSERT_TRUE(play(runner, target, frames));
  EXPECT_EQ(target.calls,
            (std::vector<std::string>{"0: down 1,1", "6: up 2,2", "12: up 2,2", "18: up 2,2"}));
}

}  // namespace
}  // namespace automation
