#include <thread>
#include <vector>

#include "game/shell/AdmobHelper.h"
#include "game/shell/HostEntryPoints.h"
#include "tests/host/HostTest.h"

namespace app::testing {
namespace {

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
    game::GameState::reset();
    std::string label;
    for (const char* name : c.calls) {
      EXPECT_TRUE(HostEntryPoints::call(name)) << name;
      label += std::string(name) + " ";
    }
    EXPECT_EQ(gameState().isAvail.load(), c.isAvail) << label;
    EXPECT_EQ(gameState().IsBannerShow.load(), c.isBannerShow) << label;
  }
  EXPECT_EQ(logs.lineCount(), 0u) << logs.text();
}

TEST_F(HostTest, UnknownEntryPointIsLoggedAndChangesNothing) {
  EXPECT_FALSE(HostEntryPoints::call("availad"));
  EXPECT_FALSE(HostEntryPoints::call(""));
  EXPECT_EQ(logs.lineCount(), 2u);
  EXPECT_FALSE(gameState().isAvail.load());
}

TEST_F(HostTest, MessageFromAnotherThreadIsShownOnTheMainThreadAtTheNextFrame) {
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
  EXPECT_EQ(engine::Director::peekInstance(), nullptr) << "a host thread created the director";
  EXPECT_EQ(logs.lineCount(), 2u) << logs.text();
}

TEST_F(HostTest, WithoutAPortOperationsDoNothingAndNobodyIsConnected) {
  game::AdmobHelper::hideAd();
  game::AdmobHelper::showMoreApps("market://details?id=org.numbers.game");
  HostEntryPoints::initGameViaNative();
  EXPECT_FALSE(game::AdmobHelper::isInternetConnected());
  EXPECT_EQ(logs.events().count("url"), 0u);
}

}  // namespace
}  // namespace app::testing
