// A whole level of count and pair, played through the touch path only: the route opens the
// activity, the test finds each character and the drop area tagged with its number, drags one onto
// the other at their screen positions, and five tasks end in the level-complete face.
#include "counting_PlayKit.h"
#include "game/games/MakeCountPair.h"
#include "game/popups/RingAlertExtra.h"
#include "game/shell/GameState.h"

namespace {

using game::MakeCountPair;
using testing_game::PlayKit;

TEST(PairLevel, FiveTasksPlayedByDraggingEndInTheLevelCompleteFace) {
  for (const engine::Size size : {engine::Size{1024, 768}, engine::Size{1136, 640}}) {
    SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
    PlayKit kit({.size = size, .seed = 23});
    game::ScreenManager::onMakeCountPair();
    kit.driver.advance(0.6);
    for (int task = 1; task <= 5; ++task) {
      SCOPED_TRACE(testing::Message() << "task " << task);
      engine::Node* layer = kit.driver.find({.className = "MakeCountPair"});
      ASSERT_NE(layer, nullptr);
      EXPECT_EQ(game::gameState().LevelCount, task);
      EXPECT_EQ(kit.driver.findAll({.picture = "Indication_Hand_Anim_1.png"}).size() +
                    kit.driver.findAll({.picture = "Indication_Hand_Anim_2.png"}).size(),
                task == 1 ? 1u : 0u);
      kit.driver.advance(1.5);  // the characters wake

      std::vector<engine::Node*> characters;
      for (engine::Node* node :
           kit.driver.findAll({.className = "SkeletonNode", .visibleOnly = true})) {
        if (node->getParent() == layer) characters.push_back(node);
      }
      ASSERT_EQ(characters.size(), 4u);
      const size_t mark = kit.mark();
      for (engine::Node* character : characters) {
        const int number = character->getTag();
        engine::Node* area = kit.driver.find({.tag = number, .picture = "detectDiff.png"});
        ASSERT_NE(area, nullptr) << number;
        kit.driver.drag(kit.driver.designCentre(*character), kit.driver.designCentre(*area));
        EXPECT_FALSE(character->isVisible()) << number << " paired";
        kit.driver.advance(0.6);  // the number is said
      }
      EXPECT_EQ(kit.wrongVoicesSince(mark), 0u);
      size_t numerals = 0;
      for (int n = 1; n <= 10; ++n) {
        numerals +=
            kit.driver
                .findAll({.picture = "pair_no" + std::to_string(n) + ".png", .visibleOnly = true})
                .size();
      }
      EXPECT_EQ(numerals, 4u);
      kit.driver.advance(2.0);
    }
    const std::vector<engine::Node*> popups = kit.driver.findAll({.className = "RingAlertExtra"});
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->getLocalZOrder(), 55);
    EXPECT_EQ(game::gameState().AlertIndexEx, game::RingAlertExtra::kLevelCompleteFace);
    auto* task = kit.running<MakeCountPair>();
    ASSERT_NE(task, nullptr);
    EXPECT_FALSE(task->isTouchEnabled());
  }
}

}  // namespace
