// The desktop program as a player meets it: a real window on an X server, a real pointer, the
// close box, and --fullscreen on a screen larger than the design size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/ImageCodec.h"
#include "tests/engine/assets_TempFolder.h"
#include "tests/window/window_VirtualScreen.h"
#include "tests/window/window_XSession.h"
#include "tools/childprocess/ChildProcess.h"
#include "tools/childprocess/PollUntil.h"

namespace window_test {
namespace {

using namespace std::chrono_literals;
using childprocess::ChildProcess;
using childprocess::pollUntil;
using engine::testing::TempFolder;

// Deadlines for hangs only; a run that goes well never waits for them.
constexpr auto kWindowDeadline = 30s;
constexpr auto kScriptDeadline = 90s;
constexpr auto kReactionDeadline = 20s;

struct DesignPoint {
  float x, y;  // 1024 x 768, origin bottom left
};

// The title screen listens from about 10.8 s of game time on, once its loading bar and intro
// are through.
constexpr double kTitleListensAfter = 11.5;
constexpr DesignPoint kPlay{494, 246};
constexpr DesignPoint kJoinTheDotsTile{798, 374};
// The first two dots of the first numeral of join the dots.
constexpr DesignPoint kFirstDot{445.1f, 210.3f}, kSecondDot{467.1f, 334.1f};

class RealWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!isOnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (./run deps installs it)";
  }

  // An X server with a screen of `screen`, then the game on it with `options` and `script`;
  // returns once the game's window is up.
  void startGame(PixelSize screen, std::vector<std::string> options, const std::string& script) {
    std::string why;
    screen_ = VirtualScreen::start(screen.width, screen.height, folder_.file("xvfb.log"), why);
    ASSERT_TRUE(screen_) << why;
    x_ = XSession::open(screen_->display());
    ASSERT_TRUE(x_) << "cannot open " << screen_->display() << " with XTest";
    folder_.write("script.txt", script);
    options.insert(options.begin(),
                   {NUMBERS_PROGRAM, "--offline", "--assets", NUMBERS_ASSETS_DIR, "--data",
                    folder_.file("data"), "--events", folder_.file("events.jsonl"), "--script",
                    folder_.file("script.txt")});
    // No sound card on test machines: the mixer plays into SDL's dummy device, and every sound
    // still goes to the event log.
    game_ = ChildProcess::start(
        {.arguments = options,
         .environment = {"DISPLAY=" + screen_->display(), "SDL_AUDIODRIVER=dummy"},
         .stdoutFile = folder_.file("stdout"),
         .stderrFile = folder_.file("stderr")});
    ASSERT_TRUE(game_);
    window_ = x_->waitForWindow("Numbers", kWindowDeadline);
    ASSERT_NE(window_, 0u) << "no window; the game said:\n" << gameLog();
  }

  std::string gameLog() const { return folder_.read("stderr"); }

  // The game headless at `size` with `script`, alongside the window, its log in headless.log.
  std::unique_ptr<ChildProcess> startHeadless(const std::string& size, const std::string& script) {
    folder_.write("headless.txt", script);
    return ChildProcess::start(
        {.arguments = {NUMBERS_PROGRAM, "--headless", "--offline", "--size", size, "--assets",
                       NUMBERS_ASSETS_DIR, "--data", folder_.file("data-headless"), "--script",
                       folder_.file("headless.txt")},
         .stderrFile = folder_.file("headless.log")});
  }

  // True once the program has printed `count` lines (the `state` lines of its script).
  bool waitForOutputLines(size_t count) {
    return pollUntil(kScriptDeadline, [&] {
      const std::string out = folder_.read("stdout");
      return size_t(std::count(out.begin(), out.end(), '\n')) >= count;
    });
  }

  bool eventAppears(const std::string& needle, std::chrono::milliseconds timeout) {
    return pollUntil(
        timeout, [&] { return folder_.read("events.jsonl").find(needle) != std::string::npos; });
  }

  // Window pixels (y down) of a design point, through the window's real size.
  std::pair<int, int> toWindow(DesignPoint p) {
    const PixelSize size = x_->windowSize(window_);
    return {int(std::lround(p.x * size.width / 1024)),
            int(std::lround((768 - p.y) * size.height / 768))};
  }

  void pointAt(DesignPoint p) {
    const auto [x, y] = toWindow(p);
    x_->movePointer(window_, x, y);
  }

  void click(DesignPoint p) {
    pointAt(p);
    x_->pressButton();
    x_->releaseButton();
  }

  // Button down at `from`, a dozen moves along the straight line, button up at `to`.
  void drag(DesignPoint from, DesignPoint to) {
    constexpr int kSteps = 12;
    pointAt(from);
    x_->pressButton();
    for (int i = 1; i <= kSteps; ++i) {
      const float f = float(i) / kSteps;
      pointAt({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
    }
    x_->releaseButton();
  }

  // A screen that has just come up may still be fading in, when it hears no input: `act` again
  // every half second until the event log shows `needle`.
  template <class Action>
  bool repeatUntilEvent(Action act, const std::string& needle) {
    return pollUntil(kReactionDeadline, [&] {
      act();
      return eventAppears(needle, 500ms);
    });
  }

  void closeAndExpectStatusZero() {
    x_->requestClose(window_);
    const std::optional<int> status = game_->waitForExit(kReactionDeadline);
    ASSERT_TRUE(status) << "still running after the close box; the game said:\n" << gameLog();
    EXPECT_EQ(*status, 0) << gameLog();
  }

  std::optional<engine::Image> readPng(const std::string& name) const {
    const std::string bytes = folder_.read(name);
    return engine::decodeImage(
        std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), name);
  }

  TempFolder folder_;
  // Declared in start order and so ended in reverse: the game before its X server.
  std::unique_ptr<VirtualScreen> screen_;
  std::unique_ptr<XSession> x_;
  std::unique_ptr<ChildProcess> game_;
  XSession::WindowId window_ = 0;
};

// A window of neither the design size nor its shape, so that each axis is scaled differently and
// a mix-up of points, pixels or the y direction misses its target.
TEST_F(RealWindow, TheMouseClicksAndDragsThroughTheGameAndTheCloseBoxEndsIt) {
  ASSERT_NO_FATAL_FAILURE(startGame({1280, 1024}, {"--size", "900x600", "--keep-open"},
                                    "wait " + std::to_string(kTitleListensAfter) + "\nstate\n"));
  ASSERT_TRUE(waitForOutputLines(1)) << "the script did not reach the title screen:\n" << gameLog();

  // The title screen hears its first click.
  click(kPlay);
  ASSERT_TRUE(eventAppears("\"screen\":\"LevelSelect\"", kReactionDeadline))
      << "a click on Play did not open the picker:\n"
      << folder_.read("events.jsonl");

  ASSERT_TRUE(repeatUntilEvent([&] { click(kJoinTheDotsTile); }, "vocal_selection_6.mp3"))
      << "a click on the join-the-dots tile was not heard";
  ASSERT_TRUE(eventAppears("\"screen\":\"Join_Dots\"", kReactionDeadline));

  // Each dot reached is counted aloud: one at the press, two when the line gets to the second.
  EXPECT_TRUE(repeatUntilEvent([&] { drag(kFirstDot, kSecondDot); }, "vocal_2.mp3"))
      << "a drag from the first dot to the second drew no line:\n"
      << folder_.read("events.jsonl");
  EXPECT_NE(folder_.read("events.jsonl").find("vocal_1.mp3"), std::string::npos);

  closeAndExpectStatusZero();
}

// Mean difference of two pictures of one size, in channel steps (0-255) per channel.
double meanDifference(const engine::Image& a, const engine::Image& b) {
  double total = 0;
  for (size_t i = 0; i < a.rgba.size(); ++i) total += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
  return total / double(a.rgba.size());
}

TEST_F(RealWindow, FullscreenFillsTheScreenWithTheLayoutOfThatSize) {
  const PixelSize screen{1280, 1024};
  // The same script headless at the screen's size, alongside: the picture that the fullscreen
  // window must show.
  std::unique_ptr<ChildProcess> headless =
      startHeadless("1280x1024", "wait 1\nscreenshot " + folder_.file("headless.png") + "\n");
  ASSERT_TRUE(headless);

  const std::string script = "wait 1\nscreenshot " + folder_.file("window.png") + "\nstate\n";
  ASSERT_NO_FATAL_FAILURE(startGame(screen, {"--fullscreen", "--keep-open"}, script));
  ASSERT_TRUE(waitForOutputLines(1)) << gameLog();
  const PixelSize window = x_->windowSize(window_);
  EXPECT_EQ(window.width, screen.width);
  EXPECT_EQ(window.height, screen.height);
  EXPECT_EQ(headless->waitForExit(kScriptDeadline), 0) << folder_.read("headless.log");

  const std::optional<engine::Image> shown = readPng("window.png");
  const std::optional<engine::Image> expected = readPng("headless.png");
  ASSERT_TRUE(shown && expected);
  ASSERT_EQ(shown->width, screen.width);
  ASSERT_EQ(shown->height, screen.height);
  ASSERT_EQ(expected->width, screen.width);
  // Drawn by the same renderer at the same size: the same picture, give or take a driver's
  // rounding.
  EXPECT_LT(meanDifference(*shown, *expected), 0.5);

  closeAndExpectStatusZero();
}

// Pixels of two pictures of one size that differ by more than `tolerance` in some channel.
size_t differingPixels(const engine::Image& a, const engine::Image& b, int tolerance) {
  size_t count = 0;
  for (size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
    for (size_t c = 0; c < 3; ++c) {
      if (std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) > tolerance) {
        ++count;
        break;
      }
    }
  }
  return count;
}

// On this X server's GL the window is never swapped: a frame that changes part of the screen is
// drawn there only, and only that part goes on display. The animated title (buttons that swell
// and shrink), the picker's fade and a line in join the dots pulled out to the right and then
// to the next dot are all drawn in such parts; the frames the window holds are the frames the
// game draws whole at the same moments (headless), and at rest the window shows the last of them.
// A resized window is swapped from then on.
TEST_F(RealWindow, FramesDrawnInPartsAddUpToTheWholeFrame) {
  const auto script = [&](const std::string& run) {
    return "wait 12.3\nscreenshot " + folder_.file(run + "-title.png") +
           "\ntap 494 246\nwait 2\ntap 798 374\nwait 3\n"
           "down 445.1 210.3\nwait 0.1\nmove 700 250\nwait 0.1\nmove 467.1 334.1\n"
           "wait 0.1\nup 467.1 334.1\nwait 2\nscreenshot " +
           folder_.file(run + "-dots.png") + "\n";
  };
  std::unique_ptr<ChildProcess> headless = startHeadless("1024x768", script("headless"));
  ASSERT_TRUE(headless);

  ASSERT_NO_FATAL_FAILURE(startGame({1280, 1024},
                                    {"--size", "1024x768", "--keep-open", "--verbose"},
                                    script("window") + "state\n"));
  ASSERT_TRUE(waitForOutputLines(1)) << gameLog();
  ASSERT_NE(gameLog().find("frames go on display in changed parts"), std::string::npos)
      << "the window is swapped, so this test shows nothing:\n"
      << gameLog();
  EXPECT_EQ(headless->waitForExit(kScriptDeadline), 0) << folder_.read("headless.log");

  for (const std::string screen : {"title", "dots"}) {
    const std::optional<engine::Image> drawn = readPng("window-" + screen + ".png");
    const std::optional<engine::Image> whole = readPng("headless-" + screen + ".png");
    ASSERT_TRUE(drawn && whole) << screen;
    ASSERT_EQ(drawn->rgba.size(), whole->rgba.size()) << screen;
    // The same renderer on another GL surface: a stale patch left by a missed change is
    // hundreds of pixels, a driver's rounding a handful by a level or two.
    EXPECT_LT(differingPixels(*drawn, *whole, 2), 20u) << screen;
  }
  // Join the dots at rest draws nothing more, so the window still shows the screenshot's frame.
  const std::optional<engine::Image> shown = x_->capture(window_);
  const std::optional<engine::Image> drawn = readPng("window-dots.png");
  ASSERT_TRUE(shown && drawn);
  ASSERT_EQ(shown->rgba.size(), drawn->rgba.size());
  EXPECT_EQ(differingPixels(*shown, *drawn, 0), 0u);

  // A new size, which the GL's back buffer learns of only at a swap: the game goes on, swapping.
  x_->resize(window_, 1200, 500);
  EXPECT_TRUE(pollUntil(kReactionDeadline, [&] {
    return gameLog().find("frames are swapped from now on") != std::string::npos;
  })) << gameLog();
  closeAndExpectStatusZero();
}

}  // namespace
}  // namespace window_test
