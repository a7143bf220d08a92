// A whole find-the-difference level played through the touch path: the route opens pair 1, each
// difference is tapped at its patch found by picture, alternately in the left and the right
// picture, and the tenth raises the level-complete face 1 s later.
#include "difference_Kit.h"
#include "game/popups/RingAlertExtra.h"
#include "game/shell/GameState.h"

namespace {

using game::FindDifference;
using testing_game::PlayKit;

TEST(DifferencePlay, TenDifferencesTappedInEitherPictureEndInTheLevelCompleteFace) {
  for (const engine::Size size : {engine::Size{1024, 768}, engine::Size{1136, 640}}) {
    SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
    PlayKit kit({.size = size, .seed = 5});
    // The level is entered through the screen manager, as the game does it, and the 0.6 s lets the
    // change of screen finish before the running screen is asked for.
    game::ScreenManager::onFindDifference();
    kit.driver.advance(0.6);
    auto* screen = kit.running<FindDifference>();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->pair(), 1);
    EXPECT_EQ(testing_game::foundLabelText(kit), "0");
    for (int difference = 1; difference <= 10; ++difference) {
      SCOPED_TRACE(testing::Message() << "difference " << difference);
      const testing_game::Patches patches = testing_game::patchesOf(kit, 1, difference);
      // Checking the left patch is enough, as patchesOf returns either both patches or neither.
      ASSERT_NE(patches.left, nullptr);
      EXPECT_FALSE(patches.shown(difference)->isVisible());
      // Odd differences are tapped on the left and even ones on the right, so each half meets both
      // kinds of patch. Difference 1 is tapped on its transparent hit area, difference 2 on the
      // patch that is still hidden.
      const bool tapLeft = difference % 2 == 1;
      const size_t mark = kit.mark();
      kit.tapNode(tapLeft ? *patches.left : *patches.right);
      EXPECT_EQ(screen->foundCount(), difference);
      EXPECT_TRUE(patches.shown(difference)->isVisible());
      EXPECT_EQ(patches.shown(difference)->getOpacity(), 255);
      EXPECT_EQ(patches.hitArea(difference)->getOpacity(), 0);
      EXPECT_EQ(testing_game::countOf(kit.filesSince(mark), "particle.mp3"), 1u);
      EXPECT_EQ(testing_game::foundLabelText(kit), std::to_string(difference));
      // No time is added after the tenth, so the waits below run from that tap.
      if (difference < 10) kit.driver.advance(0.2);
    }
    EXPECT_FALSE(screen->isTouchEnabled()) << "touch off at the tenth";
    // The two waits straddle the one-second delay: 0.85 s falls short of it and 1.05 s in total is
    // past it.
    kit.driver.advance(0.85);
    EXPECT_TRUE(kit.driver.findAll({.className = "RingAlertExtra"}).empty()) << "before 1 s";
    kit.driver.advance(0.2);
    const std::vector<engine::Node*> popups = kit.driver.findAll({.className = "RingAlertExtra"});
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->getLocalZOrder(), 55);
    EXPECT_EQ(game::gameState().AlertIndexEx, game::RingAlertExtra::kLevelCompleteFace);
  }
}

}  // namespace
