/*
 * Calls the native entry points from newly started Java threads and checks what they change on the
 * game's side. Flags must be set in gameState() by the time the call returns, whereas a message
 * box and the end of the game wait until the test thread runs nextFrame(). The storm test runs
 * both paths at once, and the last test registers the entry points on classes that lack the
 * declarations.
 */
#include <atomic>
#include <thread>

#include "app/android/JniEnvScope.h"
#include "app/android/NativeEntryPoints.h"
#include "game/config/BuildConfig.h"
#include "tests/integration/jni/JniTest.h"

namespace app::testing {
namespace {

using engine::LogLevel;
using game::gameState;
using ::testing::ElementsAre;

TEST_F(JniTest, FlagEntryPointsFromJavaThreadsStoreTheirFlag) {
  const struct {
    std::vector<const char*> calls;
    bool isAvail;
    // True after HideBannerAd and false after ShowBannerAd: the set flag means a hidden banner,
    // which is also how the storm test below reads it.
    bool isBannerShow;
  } cases[] = {
      {{"AvailAd"}, true, false},
      {{"AvailAd", "NotAvailAd"}, false, false},
      {{"HideBannerAd"}, false, true},
      {{"HideBannerAd", "ShowBannerAd"}, false, false},
  };
  for (const auto& c : cases) {
    // Clears what the row before left in the flags, so the rows stay independent of their order.
    game::GameState::reset();
    std::string label;
    for (const char* name : c.calls) {
      EntryPointThreads::callOnNewThread(name);
      label += std::string(name) + " ";
    }
    EXPECT_EQ(gameState().isAvail.load(), c.isAvail) << label;
    EXPECT_EQ(gameState().IsBannerShow.load(), c.isBannerShow) << label;
  }
}

TEST_F(JniTest, InitGameViaNativeHandsTheSixAdvertIdsToTheHost) {
  EntryPointThreads::callOnNewThread("initGameViaNative");
  EXPECT_THAT(RecordingHost::takeCalls(),
              ElementsAre(HostCall{
                  "loadApp",
                  {game::config::kAdmobAppId, game::config::kAdmobAdUnit1,
                   game::config::kAdmobAdUnit2, game::config::kAdmobAdUnit3,
                   game::config::kChartboostAppId, game::config::kChartboostAppSignature}}));
}

TEST_F(JniTest, MyInternetMessageFromAJavaThreadIsShownOnTheMainThread) {
  std::thread::id shownOn;
  class ThreadRecordingPlatform : public engine::RecordingPlatform {
   public:
    explicit ThreadRecordingPlatform(std::thread::id* shownOn) : shownOn_(shownOn) {}
    void showMessageBox(std::string_view title, std::string_view text) override {
      *shownOn_ = std::this_thread::get_id();
      RecordingPlatform::showMessageBox(title, text);
    }

   private:
    std::thread::id* shownOn_;
  } recording(&shownOn);
  installedPlatform.install(recording);

  EntryPointThreads::callOnNewThread("myInternetMessage");
  EXPECT_EQ(logs.events().count("messageBox"), 0u) << "shown before the next frame";
  nextFrame();
  const std::vector<engine::Event> boxes = logs.events().ofType("messageBox");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text("title"), "");
  EXPECT_EQ(boxes[0].text("text"), "No Ad to show");
  EXPECT_EQ(shownOn, std::this_thread::get_id());
  installedPlatform.install(platform);
}

TEST_F(JniTest, EndGameFromAJavaThreadEndsTheMainLoop) {
  EntryPointThreads::callOnNewThread("endGame");
  int frames = 0;
  // The bound of 10 turns a lost end request into a wrong count instead of an endless loop. The
  // expected 1 also shows that the request is not visible before a frame has run.
  while (!engine::Director::getInstance()->isEndRequested() && frames < 10) {
    nextFrame();
    ++frames;
  }
  EXPECT_EQ(frames, 1);
}

TEST_F(JniTest, EntryPointsFromManyJavaThreadsAtOnce) {
  constexpr int kThreads = 8;
  constexpr int kRounds = 200;
  // Each Java thread calls the four flag entry points and myInternetMessage once a round, while
  // the main thread keeps running frames that read the flags and show the posted messages.
  std::atomic<bool> done{false};
  std::thread host([&] {
    JniEnvScope attached(jvm.vm());
    EntryPointThreads::storm(kThreads, kRounds);
    done = true;
  });
  int framesWithAnAdvert = 0;
  while (!done) {
    nextFrame();
    // How often this holds depends on thread timing, so the count is recorded as a property and
    // not checked.
    if (gameState().isAvail.load() && !gameState().IsBannerShow.load()) ++framesWithAnAdvert;
  }
  host.join();
  // Messages posted after the loop's last frame are still waiting here. With the posting threads
  // done, one more frame shows them, which makes the total exact: 8 x 200 = 1600.
  nextFrame();
  EXPECT_EQ(logs.events().count("messageBox"), size_t{kThreads * kRounds});
  RecordProperty("framesWithAnAdvert", framesWithAnAdvert);
}

TEST_F(JniTest, ClassesWithoutTheNativeDeclarationsBindNothing) {
  EXPECT_EQ(NativeEntryPoints::registerAll(jvm.env(), "org/numbers/test/PartialHost",
                                           "org/numbers/missing/Feedback"),
            0);
  // A failed JNI lookup leaves a Java exception pending, and most JNI calls are not allowed until
  // it is cleared.
  EXPECT_FALSE(jvm.env()->ExceptionCheck());
  EXPECT_EQ(logs.count(LogLevel::Warning, "android", "is not declared, not bound"), 6u)
      << logs.text();
  EXPECT_TRUE(
      logs.has(LogLevel::Warning, "android", "class org/numbers/missing/Feedback not found"))
      << logs.text();
}

}  // namespace
}  // namespace app::testing
