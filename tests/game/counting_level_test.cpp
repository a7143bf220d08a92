// A whole level of number counting, played through the touch path only: the route opens the
// activity, the test finds the flowers and the board whose tag is their number, taps them at
// their screen positions, and five tasks end in the level-complete face.
#include "counting_PlayKit.h"
#include "game/games/NumberCounting.h"
#include "game/popups/RingAlertExtra.h"
#include "game/shell/GameState.h"

namespace {

using testing_game::PlayKit;

// The level is played on a 4:3 and on a wider screen with the same seed. Taps go to positions on
// the screen, so a flower or board that is out of reach in one layout fails there.
TEST(CountingLevel, FiveTasksPlayedByTouchEndInTheLevelCompleteFace) {
  for (const engine::Size size : {engine::Size{1024, 768}, engine::Size{1136, 640}}) {
    SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
    PlayKit kit({.size = size, .seed = 21});
    game::ScreenManager::onNumberCounting();
    kit.driver.advance(0.6);
    for (int task = 1; task <= 5; ++task) {
      SCOPED_TRACE(testing::Message() << "task " << task);
      ASSERT_NE(kit.driver.find({.className = "NumberCounting"}), nullptr);
      // Opening a task raises the count, so the first one already reads 1.
      EXPECT_EQ(game::gameState().LevelCount, task);
      kit.driver.advance(2.0);  // the characters wake

      const std::vector<engine::Sprite*> branches = kit.sprites("count_flower_branch.png");
      const int count = static_cast<int>(branches.size());
      // Set before the flowers are tapped, so the comparison below also catches any extra sound
      // between the numbers.
      const size_t mark = kit.mark();
      // A flower is the first child of its branch. The nth new flower tapped says n.
      for (engine::Sprite* branch : branches) kit.tapNode(*branch->getChildren().front());
      std::vector<std::string> counted;
      for (int n = 1; n <= count; ++n) counted.push_back("vocal_" + std::to_string(n) + ".mp3");
      EXPECT_EQ(kit.filesSince(mark), counted);

      engine::Node* answer = kit.driver.find({.tag = count, .picture = "count_board.png"});
      ASSERT_NE(answer, nullptr);
      kit.tapNode(*answer);
      EXPECT_EQ(kit.praiseVoicesSince(mark), 1u);
      // The wait follows the task's own ending: 2 s, 0.6 s for each flower, 0.5 s, and 0.1 s to be
      // past it. Four flowers make 5.0 s.
      kit.driver.advance(2.0 + 0.6 * count + 0.5 + 0.1);
    }
    const std::vector<engine::Node*> popups = kit.driver.findAll({.className = "RingAlertExtra"});
    ASSERT_EQ(popups.size(), 1u);
    // The level-complete pop-up sits at 55, the exit card of the next test at 101, which is how
    // the two are told apart.
    EXPECT_EQ(popups[0]->getLocalZOrder(), 55);
    EXPECT_EQ(game::gameState().AlertIndexEx, game::RingAlertExtra::kLevelCompleteFace);
    auto* task = kit.running<game::NumberCounting>();
    ASSERT_NE(task, nullptr) << "the last task stays under the pop-up";
    EXPECT_FALSE(task->isTouchEnabled());
  }
}

TEST(CountingLevel, BackDuringTheLastCountingGivesWayToTheLevelCompleteFace) {
  PlayKit kit({.seed = 21});
  // Opening the task raises this to 5, the last task of the level.
  game::gameState().LevelCount = 4;
  game::ScreenManager::onNumberCounting();
  kit.driver.advance(0.6);
  auto* task = kit.running<game::NumberCounting>();
  ASSERT_NE(task, nullptr);
  ASSERT_EQ(game::gameState().LevelCount, 5);
  kit.driver.advance(2.0);
  const int count = static_cast<int>(kit.sprites("count_flower_branch.png").size());
  engine::Node* answer = kit.driver.find({.tag = count, .picture = "count_board.png"});
  ASSERT_NE(answer, nullptr);
  kit.tapNode(*answer);
  // Brings up the exit card while the ending is already under way.
  kit.driver.back();  // while the praise and the counting run
  engine::Node* exit = kit.driver.find({.className = "RingAlertExtra"});
  ASSERT_NE(exit, nullptr);
  ASSERT_EQ(exit->getLocalZOrder(), 101);
  // Kept as a point, because the card and its button are gone by the time it is tapped.
  const engine::Vec2 close = kit.driver.designCentre(*kit.driver.find({.picture = "BT_Close.png"}));

  kit.driver.advance(2.0 + 0.6 * count + 0.5 + 0.1);
  const std::vector<engine::Node*> popups = kit.driver.findAll({.className = "RingAlertExtra"});
  // Exactly one pop-up means the exit card was replaced, not covered.
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0]->getLocalZOrder(), 55);
  EXPECT_EQ(game::gameState().AlertIndexEx, game::RingAlertExtra::kLevelCompleteFace);

  // A second tap meant for the old card must not act on the new face: the same task stays and the
  // count does not move.
  kit.driver.tap(close);  // where the exit card's close button was
  kit.driver.advance(1.0);
  EXPECT_EQ(kit.running<game::NumberCounting>(), task) << "no next level unseen";
  EXPECT_EQ(game::gameState().LevelCount, 5);
}

}  // namespace
