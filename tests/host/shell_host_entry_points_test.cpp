/*
 * Exercises the functions a host calls into the game, by name or directly, from the main thread
 * and from others. Flag entry points change the game state at once, while the message and the end
 * of the game are posted to the director and run in its next frame. With no director such posts
 * are refused with a warning. The last test races all of this against a director that keeps
 * starting and ending, then balances its counters against the log.
 */
#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "game/shell/AdmobHelper.h"
#include "game/shell/HostEntryPoints.h"
#include "tests/host/HostTest.h"

namespace app::testing {
namespace {

using engine::LogLevel;
using game::gameState;
using game::HostEntryPoints;

TEST_F(HostTest, FlagEntryPointsStoreTheirFlag) {
  const struct {
    std::vector<const char*> calls;
    bool isAvail;
    bool isBannerShow;
  } cases[] = {
      {{}, false, false},
      {{"AvailAd"}, true, false},
      {{"AvailAd", "NotAvailAd"}, false, false},
      {{"NotAvailAd", "AvailAd"}, true, false},
      {{"HideBannerAd"}, false, true},
      {{"HideBannerAd", "ShowBannerAd"}, false, false},
      {{"ShowBannerAd", "HideBannerAd", "AvailAd"}, true, true},
  };
  for (const auto& c : cases) {
    // Flags outlive a case, so without this reset the banner flag raised by one row would leak
    // into the next.
    game::GameState::reset();
    std::string label;
    for (const char* name : c.calls) {
      EXPECT_TRUE(HostEntryPoints::call(name)) << name;
      label += std::string(name) + " ";
    }
    EXPECT_EQ(gameState().isAvail.load(), c.isAvail) << label;
    EXPECT_EQ(gameState().IsBannerShow.load(), c.isBannerShow) << label;
  }
  EXPECT_EQ(logs.problemCount(), 0u) << logs.text();
}

TEST_F(HostTest, UnknownEntryPointIsLoggedAndChangesNothing) {
  // Differs from "AvailAd" only in case, so names must match exactly.
  EXPECT_FALSE(HostEntryPoints::call("availad"));
  EXPECT_FALSE(HostEntryPoints::call(""));
  EXPECT_EQ(logs.count(LogLevel::Warning, "shell", "does not exist"), 2u) << logs.text();
  EXPECT_FALSE(gameState().isAvail.load());
}

TEST_F(HostTest, MessageFromAnotherThreadIsShownOnTheMainThreadAtTheNextFrame) {
  // Joining first makes sure the post is complete, so an empty count means the message is waiting,
  // not that the thread is late.
  std::thread([] { HostEntryPoints::myInternetMessage(); }).join();
  EXPECT_EQ(logs.events().count("messageBox"), 0u) << "shown before the next frame";
  nextFrame();
  const std::vector<engine::Event> boxes = logs.events().ofType("messageBox");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text("title"), "");
  EXPECT_EQ(boxes[0].text("text"), "No Ad to show");
  nextFrame();
  EXPECT_EQ(logs.events().count("messageBox"), 1u) << "shown once only";
}

TEST_F(HostTest, EndGameFromAnotherThreadEndsTheMainLoop) {
  std::thread([] { HostEntryPoints::endGame(); }).join();
  int frames = 0;
  // The cap of 10 frames keeps a lost end request from looping forever; a working one stops the
  // loop after the first frame.
  while (!engine::Director::getInstance()->isEndRequested() && frames < 10) {
    nextFrame();
    ++frames;
  }
  EXPECT_EQ(frames, 1);
}

TEST_F(HostTest, BeforeTheEngineRunsPostedEntryPointsAreLoggedAndDropped) {
  engine::Director::destroyInstance();
  HostEntryPoints::myInternetMessage();
  HostEntryPoints::endGame();
  // peekInstance only looks, whereas getInstance would create a director and spoil the check.
  EXPECT_EQ(engine::Director::peekInstance(), nullptr) << "a host thread created the director";
  EXPECT_EQ(logs.count(LogLevel::Warning, "director", "the engine is not running"), 2u) << logs.text();
}

// The plain fixture installs a platform but no port, so a link that got through would still show
// up as a "url" event.
TEST_F(HostTest, WithoutAPortOperationsDoNothingAndNobodyIsConnected) {
  game::AdmobHelper::hideAd();
  game::AdmobHelper::showMoreApps("market://details?id=org.numbers.game");
  HostEntryPoints::initGameViaNative();
  EXPECT_FALSE(game::AdmobHelper::isInternetConnected());
  EXPECT_EQ(logs.events().count("url"), 0u);
}

// Eight host threads call in while the main thread starts and ends the engine over and over:
// every post either runs on the main thread, is refused with a log line, or is dropped with the
// director that held it, which says how many in its own line. ThreadSanitizer sees every access.
TEST(HostThreads, EntryPointsRacingTheEnginesStartAndEndAreNeverLostSilently) {
  engine::testing::LogCapture logs;
  game::GameState::reset();
  engine::Director::destroyInstance();
  std::atomic<int> finished{0}, posted{0}, refused{0}, ran{0};
  std::vector<std::thread> hosts;
  for (int t = 0; t < 8; ++t) {
    hosts.emplace_back([&, t] {
      for (int i = 0; i < 4000; ++i) {
        // Even turns post under this test's own label, 2000 per thread and 16000 in all, and each
        // lands in either posted or refused. Odd turns call an entry point.
        if (i % 2 == 0) {
          const bool accepted =
              engine::Director::postIfRunning("host thread", [&ran] { ran.fetch_add(1); });
          (accepted ? posted : refused).fetch_add(1);
        } else {
          static constexpr const char* kNames[] = {"AvailAd",           "NotAvailAd",
                                                   "ShowBannerAd",      "HideBannerAd",
                                                   "myInternetMessage", "endGame"};
          // Adding t starts the threads at different names: at i = 1 thread 0 calls index 0,
          // "AvailAd", and thread 5 calls index 5, "endGame"; at i = 3 thread 5 wraps to index 0.
          HostEntryPoints::call(kNames[(i / 2 + t) % 6]);
        }
      }
      finished.fetch_add(1);
    });
  }
  // Runs at least 50 lives and goes on until all threads are done. The check comes after
  // destroyInstance, so once it sees 8 no accepted post can still be held by a director.
  for (int life = 0; finished.load() < 8 || life < 50; ++life) {
    engine::Director* director = engine::Director::getInstance();
    for (int frame = 0; frame < 3; ++frame) director->mainLoop(1.0 / 60);
    engine::Director::destroyInstance();
  }
  for (std::thread& host : hosts) host.join();

  size_t dropped = 0, refusedLines = 0;
  for (const engine::Event& line : logs.events().ofType("log")) {
    const std::string text = line.text("text");
    // The label at the start keeps out refusals of the entry points' own posts, so this count can
    // be compared exactly with refused.
    if (text.starts_with("host thread: the engine is not running")) ++refusedLines;
    if (const size_t at = text.find(" posted call(s) dropped"); at != std::string::npos) {
      // Reads the number just before the found words: in "x 12 posted call(s) dropped" at is 4,
      // the search back from 3 finds the space at 1, and parsing from 2 gives 12.
      dropped += std::strtoul(text.c_str() + text.rfind(' ', at - 1) + 1, nullptr, 10);
    }
  }
  EXPECT_GT(posted.load(), 0);
  EXPECT_EQ(refusedLines, size_t(refused.load()));
  // The entry points' own posts are in `dropped` too, so only a bound holds for ours.
  EXPECT_GE(size_t(ran.load()) + dropped, size_t(posted.load()));
  EXPECT_EQ(engine::Director::peekInstance(), nullptr);
}

}  // namespace
}  // namespace app::testing
