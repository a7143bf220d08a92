// Find the difference: the start state of the patches, taps beside and on differences, the hint's
// gate and order, and the pair shown by each new screen.
#include <cmath>

#include "difference_Kit.h"
#include "engine/scene/ProgressBar.h"
#include "game/shell/GameState.h"

namespace {

using game::FindDifference;
using testing_game::Patches;
using testing_game::patchesOf;
using testing_game::PlayKit;
using testing_game::spotOf;

constexpr const char* kHintVoice = "word_hint.mp3";

// Compares each axis by itself, with enough tolerance for the rounding left by a conversion to
// design coordinates.
bool near(engine::Vec2 a, engine::Vec2 b) {
  return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f;
}

// Each test gets its own kit and a newly opened screen. The helpers have pair 1 written into them,
// which is why SetUp insists on that pair before a test body runs.
class DifferenceRules : public testing::Test {
 protected:
  void SetUp() override {
    screen = kit.open<FindDifference>(3);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->pair(), 1);
  }
  // Taps by the spot table and not by the patch node, so a tap does not depend on the patch being
  // visible or already found.
  void tapSpot(int difference, bool left) { kit.driver.tap(spotOf(1, difference, left)); }
  void tapHint() { kit.tapNode(*kit.driver.find({.picture = "BT_2.png"})); }
  size_t hintsHeardSince(size_t mark) {
    return testing_game::countOf(kit.filesSince(mark), kHintVoice);
  }
  // The design positions of the hint circles added since the screen opened, in order.
  std::vector<engine::Vec2> circles() {
    std::vector<engine::Vec2> at;
    for (engine::Sprite* circle : kit.sprites("BT_circle.png"))
      at.push_back(kit.designPosition(*circle));
    return at;
  }
  // Circles stay in the list, so firstCircle is the number present before the hint. Each hint adds
  // two, left picture first: a second hint is checked with firstCircle 2 and needs a total of 4.
  void expectCircled(size_t firstCircle, int difference) {
    const std::vector<engine::Vec2> at = circles();
    // The exact size has to hold before the two lookups below may index the list.
    ASSERT_EQ(at.size(), firstCircle + 2) << "difference " << difference;
    EXPECT_TRUE(near(at[firstCircle], spotOf(1, difference, true))) << difference;
    EXPECT_TRUE(near(at[firstCircle + 1], spotOf(1, difference, false))) << difference;
  }

  PlayKit kit;
  FindDifference* screen = nullptr;
};

TEST_F(DifferenceRules, PatchesStartAsAnInvisibleHitAreaAndAHiddenPatchOnTheirSpots) {
  for (int difference = 1; difference <= 10; ++difference) {
    SCOPED_TRACE(testing::Message() << "difference " << difference);
    const Patches patches = patchesOf(kit, 1, difference);
    ASSERT_NE(patches.left, nullptr);
    EXPECT_TRUE(near(kit.designPosition(*patches.left), spotOf(1, difference, true)));
    EXPECT_TRUE(near(kit.designPosition(*patches.right), spotOf(1, difference, false)));
    // The two patches are unseen in different ways: the hit area counts as visible but has opacity
    // 0, while the other patch is switched off altogether.
    EXPECT_TRUE(patches.hitArea(difference)->isVisible());
    EXPECT_EQ(patches.hitArea(difference)->getOpacity(), 0);
    EXPECT_FALSE(patches.shown(difference)->isVisible());
  }
}

TEST_F(DifferenceRules, TapsBesideEveryDifferenceAndTheHintButtonDoNothing) {
  for (const engine::Vec2 point : {engine::Vec2{512, 700}, engine::Vec2{250, 690},
                                   engine::Vec2{1010, 20}, engine::Vec2{512, 384}}) {
    SCOPED_TRACE(testing::Message() << point.x << ", " << point.y);
    const size_t mark = kit.mark();
    kit.driver.tap(point);
    // A short wait gives a delayed sound or burst the chance to appear before its absence is
    // checked.
    kit.driver.advance(0.1);
    EXPECT_EQ(screen->foundCount(), 0);
    EXPECT_TRUE(kit.filesSince(mark).empty());
    EXPECT_TRUE(kit.driver.findAll({.className = "ParticleSystem"}).empty());
  }
}

struct FindCase {
  int difference;
  bool tapLeft;
};

TEST_F(DifferenceRules, EitherSpotFindsTheDifferenceAndTheBurstIsWhereThePatchAppears) {
  // The cases take both pictures in each half and include 5 and 6, where the patch that appears
  // changes from the right picture to the left.
  const FindCase cases[] = {{1, true}, {2, false}, {5, true}, {6, true}, {7, false}, {10, false}};
  int found = 0;
  for (const FindCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "difference " << c.difference << (c.tapLeft ? " left" : " right"));
    // Bursts from earlier cases may still be alive, so the test looks for one more than before and
    // not for exactly one.
    const size_t bursts = kit.driver.findAll({.className = "ParticleSystem"}).size();
    tapSpot(c.difference, c.tapLeft);
    EXPECT_EQ(screen->foundCount(), ++found);
    const Patches patches = patchesOf(kit, 1, c.difference);
    EXPECT_TRUE(patches.shown(c.difference)->isVisible());
    EXPECT_EQ(patches.left->getTag(), FindDifference::kFound);
    EXPECT_EQ(patches.right->getTag(), FindDifference::kFound);
    const std::vector<engine::Node*> all = kit.driver.findAll({.className = "ParticleSystem"});
    ASSERT_EQ(all.size(), bursts + 1);
    // The newest burst is the last in the list. It belongs to the picture where the patch appears,
    // not to the one tapped: difference 7 is tapped on the right and bursts on the left.
    EXPECT_TRUE(near(kit.designPosition(*all.back()), spotOf(1, c.difference, c.difference > 5)));
  }
}

TEST_F(DifferenceRules, AFoundDifferenceDoesNothingInEitherPicture) {
  // This first tap finds the difference. The two that follow must leave the count at 1 and make no
  // sound, whichever picture they touch.
  tapSpot(3, true);
  for (const bool left : {true, false}) {
    const size_t mark = kit.mark();
    tapSpot(3, left);
    EXPECT_EQ(screen->foundCount(), 1);
    EXPECT_TRUE(kit.filesSince(mark).empty()) << (left ? "left" : "right");
  }
}

TEST_F(DifferenceRules, TheHintWaitsForTheScreensPauseAndTheBarsRefill) {
  size_t mark = kit.mark();
  tapHint();
  EXPECT_EQ(hintsHeardSince(mark), 1u);
  expectCircled(0, 1);
  // Blocked by the screen's 2.4 s wait, then by the refilling bar until 10.6 s.
  // Times from the touch of the first hint; every tap takes two frames.
  constexpr double kTapSeconds = 2 * driver::GameDriver::kFrameSeconds;
  double since = kTapSeconds;
  // The taps at 1.0 and 2.3 s fall within the screen's wait; those at 2.5 and 10.5 s come after it
  // and are held back by the bar alone. A refused tap must not restart the refill either, or the
  // tap at 10.65 s would be refused too.
  for (const double at : {1.0, 2.3, 2.5, 10.5}) {
    // The time already used by the previous tap is taken off, so the taps land on the listed times
    // and the frames do not add up to a drift.
    kit.driver.advance(at - since);
    mark = kit.mark();
    tapHint();
    since = at + kTapSeconds;
    EXPECT_EQ(hintsHeardSince(mark), 0u) << "at " << at << " s";
  }
  kit.driver.advance(10.65 - since);
  mark = kit.mark();
  tapHint();
  EXPECT_EQ(hintsHeardSince(mark), 1u) << "ready again";
  // Two accepted hints make four circles, so the refused taps added none.
  EXPECT_EQ(circles().size(), 4u);
}

TEST_F(DifferenceRules, HintsCircleTheFirstUnfoundOfOneToFiveThenOfSixToTen) {
  // Finding 2 and 4 leaves 1, 3 and 5 open, so the hint has to choose 1.
  tapSpot(2, true);
  tapSpot(4, false);
  tapHint();
  expectCircled(0, 1);
  // A little longer than the 10.6 s refill, so that the next hint is accepted.
  kit.driver.advance(10.7);
  tapHint();
  expectCircled(2, 1);  // a hint never counts as finding
  // These three complete 1 to 5, together with 2 and 4 from the start, so the next hint has to
  // move on to 6.
  tapSpot(1, true);
  tapSpot(3, true);
  tapSpot(5, false);
  kit.driver.advance(10.7);
  tapHint();
  expectCircled(4, 6);
  EXPECT_EQ(kit.driver.find({.picture = "BT_2.png"})->getTag(), FindDifference::kFound);
  // Five differences were tapped and three hints given; only the taps have counted.
  EXPECT_EQ(screen->foundCount(), 5);
}

TEST_F(DifferenceRules, NoHintOnceAllTenAreFound) {
  for (int difference = 1; difference <= 10; ++difference) tapSpot(difference, true);
  ASSERT_EQ(screen->foundCount(), 10);
  const size_t mark = kit.mark();
  tapHint();
  kit.driver.advance(0.5);
  EXPECT_EQ(hintsHeardSince(mark), 0u);
  EXPECT_TRUE(circles().empty());
}

TEST(DifferencePairs, EachNewScreenShowsTheNextPairAndThePickerStartsAgainAtOne) {
  PlayKit kit;
  // The seed is the same for every screen, so the pair comes from the stored FindIndex and not
  // from a draw. The tenth entry shows the wrap from 9 back to 1.
  for (const int expected : {1, 2, 3, 4, 5, 6, 7, 8, 9, 1}) {
    auto* screen = kit.open<FindDifference>(1);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->pair(), expected);
    EXPECT_EQ(game::gameState().FindIndex, expected);
    EXPECT_NE(kit.driver.find({.picture = "difference_bg" + std::to_string(expected) + ".png"}),
              nullptr);
  }
  // The loop leaves FindIndex at 1, so without the reset in the picker the next screen would show
  // pair 2.
  game::ScreenManager::onLevelSelect();
  kit.driver.advance(1.0);
  EXPECT_EQ(game::gameState().FindIndex, 0);
  game::ScreenManager::onFindDifference();
  kit.driver.advance(0.6);
  auto* screen = kit.running<FindDifference>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->pair(), 1);
}

}  // namespace

namespace {

TEST(DifferenceLayout, PanelAndHintButtonSitOnTheirDesignPointsOnAStretchedScreen) {
  PlayKit kit({.size = {1136, 640}});
  ASSERT_NE(kit.open<FindDifference>(1), nullptr);
  engine::Node* panel = kit.driver.find({.picture = "BT_1.png"});
  engine::Node* button = kit.driver.find({.picture = "BT_2.png"});
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(near(kit.designPosition(*panel), {414, 715}));
  EXPECT_TRUE(near(kit.designPosition(*button), {602, 715}));
  EXPECT_FLOAT_EQ(button->getScaleX(), 1136.0f / 1024);
  EXPECT_FLOAT_EQ(button->getScaleY(), 640.0f / 768);
  std::vector<std::string> labels;
  for (const auto& child : panel->getChildren())
    if (auto* label = dynamic_cast<engine::Label*>(child.get()))
      labels.push_back(label->getString());
  // The order matters to foundLabelText, which reads the first child of the panel as the found
  // count; the total comes second.
  EXPECT_EQ(labels, (std::vector<std::string>{"0", "10"}));
  engine::ProgressBar* bar = nullptr;
  for (const auto& child : button->getChildren())
    if (auto* each = dynamic_cast<engine::ProgressBar*>(child.get())) bar = each;
  ASSERT_NE(bar, nullptr);
  // The bar starts full, so the first hint needs no waiting.
  EXPECT_EQ(bar->getPercentage(), 100);
  EXPECT_TRUE(near(bar->getMidpoint(), {1, 0}));
  EXPECT_TRUE(near(bar->getBarChangeRate(), {0, 1}));
  EXPECT_EQ(button->getChildren().back().get(), kit.driver.find({.picture = "BT_4.png"}))
      << "the icon is drawn over the bar";
}

}  // namespace
