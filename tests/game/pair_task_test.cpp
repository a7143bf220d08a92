// Count and pair: what a task shows, drawn from the seed: four distinct counts, their objects, the
// characters in their bottom slots (the 10 with its 1, further right), the drop areas, the waking
// and the pointing hand of the first task.
#include <array>
#include <set>
#include <vector>

#include "counting_PlayKit.h"
#include "engine/scene/Animation.h"
#include "game/games/MakeCountPair.h"
#include "game/shell/GameState.h"

namespace {

using game::MakeCountPair;
using testing_game::PlayKit;

// Opens tasks from fixed seeds and compares the scene with the expected layouts tabled here. These
// positions are in design coordinates of 1024x768, so the same tables serve both screen sizes.
// Boards, figures and drop areas are collected in scene order, and index i stands for the same
// count in each list, a link the first test checks through the tags. The later tests look at
// object positions within a board, the order of waking and the pointing hand.
const std::array<engine::Vec2, 4> kBoards = {
    engine::Vec2{137, 460}, {382, 460}, {630, 460}, {882, 460}};
const std::array<engine::Vec2, 4> kTargets = {
    engine::Vec2{133, 450}, {378, 450}, {622, 450}, {875, 450}};
const std::array<float, 4> kSlotX = {93, 344, 594, 845};
// The 10 is a 0 with a 1 hanging 244 units to its left, about 85 design points at scale 0.35. With
// the 0 at 135 the 1 stands near 50, so the middle of the two is about 92, close to the plain slot
// at 93.
const std::array<float, 4> kTenSlotX = {135, 382, 629, 888};

struct ObjectScale {
  int low, high;
  float scale;
};
// Both ends of a range are inclusive, and the rows cover 1 to 10 without a gap.
const ObjectScale kObjectScales[] = {{1, 1, 1.0f}, {2, 5, 0.6f}, {6, 9, 0.5f}, {10, 10, 0.4f}};

// Seven objects fall in the 6 to 9 row and give 0.5. A count outside the table gives 0, which
// makes the scale comparison fail for an object drawn at a normal size.
float expectedScale(int count) {
  for (const ObjectScale& s : kObjectScales) {
    if (count >= s.low && count <= s.high) return s.scale;
  }
  return 0;
}

// "object_7.png" -> 7
int pictureNumber(const std::string& file) { return std::stoi(file.substr(7)); }

// The tolerance absorbs rounding in the coordinate conversion. Slots lie about 250 apart, so at
// most one can match; -1 means none, as for a 10 standing at 93 when looked up in its own table.
int slotOf(float designX, const std::array<float, 4>& slots) {
  for (size_t s = 0; s < slots.size(); ++s) {
    if (std::abs(designX - slots[s]) < 0.01f) return static_cast<int>(s);
  }
  return -1;
}

std::vector<engine::SkeletonNode*> characters(PlayKit& kit) {
  std::vector<engine::SkeletonNode*> found;
  for (engine::Node* node : kit.driver.findAll({.className = "SkeletonNode"})) {
    // A skeleton that hangs on another figure is skipped, so a 10 counts once and not twice.
    if (node->getParent() == kit.running<MakeCountPair>())
      found.push_back(static_cast<engine::SkeletonNode*>(node));
  }
  return found;
}

TEST(PairTask, FourDistinctCountsWithTheirObjectsAndCharactersInIndependentSlots) {
  for (const engine::Size size : {engine::Size{1024, 768}, engine::Size{1136, 640}}) {
    PlayKit kit({.size = size});
    // At 1136x640 the factors are 1136 / 1024 = 1.109 across and 640 / 768 = 0.833 down, so width
    // and height scale differently.
    const float scaleX = size.width / 1024, scaleY = size.height / 768;
    constexpr int kSeeds = 150;
    std::array<int, 4> firstSlots{};
    std::set<int> countsSeen;
    for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
      SCOPED_TRACE(testing::Message() << size.width << "x" << size.height << ", seed " << seed);
      // The kit is reused from seed to seed, but the node lists are gathered again after each
      // open, because they point into the task just opened.
      ASSERT_NE(kit.open<MakeCountPair>(seed), nullptr);
      const std::vector<engine::Sprite*> boards = kit.sprites("pair_board1.png");
      const std::vector<engine::SkeletonNode*> figures = characters(kit);
      const std::vector<engine::Sprite*> targets = kit.sprites("detectDiff.png");
      ASSERT_EQ(boards.size(), 4u);
      ASSERT_EQ(figures.size(), 4u);
      ASSERT_EQ(targets.size(), 4u);
      std::set<int> counts, slots;
      for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(testing::Message() << "board " << i + 1);
        EXPECT_LT(kit.designPosition(*boards[i]).distance(kBoards[i]), 0.01f);
        EXPECT_FLOAT_EQ(boards[i]->getScaleX(), scaleX);
        std::vector<engine::Sprite*> objects;
        for (const auto& child : boards[i]->getChildren()) {
          auto* sprite = static_cast<engine::Sprite*>(child.get());
          if (sprite->getFileName().starts_with("object_")) objects.push_back(sprite);
        }
        const int count = static_cast<int>(objects.size());
        EXPECT_GE(count, 1);
        EXPECT_LE(count, 10);
        // insert reports false for a value already in the set, which catches two boards with the
        // same count.
        EXPECT_TRUE(counts.insert(count).second) << "count " << count << " twice";
        countsSeen.insert(count);
        const int picture = pictureNumber(objects.front()->getFileName());
        // Each board has its own range of pictures: 1 to 4, 5 to 8, 9 to 12, and 13 to 18 for the
        // last one.
        const int low = 1 + 4 * static_cast<int>(i), high = i == 3 ? 18 : low + 3;
        EXPECT_GE(picture, low);
        EXPECT_LE(picture, high);
        for (engine::Sprite* object : objects) {
          EXPECT_EQ(object->getFileName(), objects.front()->getFileName());
          EXPECT_FLOAT_EQ(object->getScale(), expectedScale(count));
        }

        // The dragging tests find a character's drop area by comparing these tags, so figure and
        // area must both bear the board's count.
        EXPECT_EQ(figures[i]->getTag(), count);
        EXPECT_EQ(figures[i]->getSkeletonFile(), std::to_string(count) + "_ani.json");
        EXPECT_FLOAT_EQ(figures[i]->getScaleX(), 0.35f * scaleX);
        EXPECT_FLOAT_EQ(figures[i]->getScaleY(), 0.35f * scaleY);
        const engine::Vec2 at = kit.designPosition(*figures[i]);
        EXPECT_NEAR(at.y, 49, 0.01);
        const int slot = slotOf(at.x, count == 10 ? kTenSlotX : kSlotX);
        EXPECT_GE(slot, 0) << "x " << at.x;
        slots.insert(slot);
        // Tallies where board 1's character stands. If slots were tied to boards, one slot would
        // collect all 150 seeds.
        if (i == 0 && slot >= 0) ++firstSlots[static_cast<size_t>(slot)];
        const std::vector<engine::SkeletonNode*> ones = PlayKit::skeletonsOn(*figures[i]);
        if (count == 10) {
          ASSERT_EQ(ones.size(), 1u);
          EXPECT_EQ(ones[0]->getSkeletonFile(), "1_ani.json");
          EXPECT_EQ(ones[0]->getPosition(), engine::Vec2(-244, -4));
          EXPECT_EQ(ones[0]->getCurrentAnimationName(), "1_rotate");
        } else {
          EXPECT_TRUE(ones.empty());
        }

        EXPECT_LT(kit.designPosition(*targets[i]).distance(kTargets[i]), 0.01f);
        EXPECT_EQ(targets[i]->getTag(), count);
        EXPECT_FALSE(targets[i]->isVisible());
      }
      // Four different values mean that no two characters share a slot.
      EXPECT_EQ(slots.size(), 4u);
    }
    EXPECT_EQ(countsSeen.size(), 10u);
    for (size_t s = 0; s < 4; ++s) {
      // 37.5 expected in each slot (about 5 either way).
      EXPECT_GT(firstSlots[s], 20) << "slot " << s;
      // Passing tallies are 21 to 55, roughly three times the usual spread on either side of 37.5.
      EXPECT_LT(firstSlots[s], 56) << "slot " << s;
    }
  }
}

TEST(PairTask, ObjectsStandWhereTheirCountPutsThem) {
  // Rows of the layout that differ in shape: a single object, a triangle, two rows, ten.
  const std::pair<int, std::vector<engine::Vec2>> rows[] = {
      {1, {{119, 225}}},
      {3, {{75, 258}, {170, 258}, {122, 171}}},
      {8,
       {{52, 295},
        {121, 295},
        {193, 295},
        {52, 228},
        {121, 228},
        {193, 228},
        {82, 160},
        {158, 160}}},
      {10,
       {{55, 303},
        {124, 303},
        {190, 303},
        {55, 248},
        {124, 248},
        {190, 248},
        {55, 193},
        {124, 193},
        {190, 193},
        {55, 132}}},
  };
  PlayKit kit;
  for (const auto& [count, positions] : rows) {
    SCOPED_TRACE(testing::Message() << count << " objects");
    bool found = false;
    // open takes a seed and not a count, so seeds are tried until some board has the wanted number
    // of objects. The search starts again at 1 for each row.
    for (uint32_t seed = 1; seed < 200 && !found; ++seed) {
      kit.open<MakeCountPair>(seed);
      for (engine::Sprite* board : kit.sprites("pair_board1.png")) {
        std::vector<engine::Vec2> at;
        for (const auto& child : board->getChildren()) {
          if (static_cast<engine::Sprite*>(child.get())->getFileName().starts_with("object_"))
            at.push_back(child->getPosition());
        }
        if (static_cast<int>(at.size()) != count) continue;
        // Whole lists are compared, so the order of the children counts too: with 3 objects, the
        // upper left, the upper right, then the lower one. Positions are relative to the board.
        EXPECT_EQ(at, positions);
        found = true;
      }
    }
    EXPECT_TRUE(found);
  }
}

TEST(PairTask, CharactersWakeInBoardOrder) {
  PlayKit kit;
  kit.open<MakeCountPair>(3);
  const std::vector<engine::SkeletonNode*> figures = characters(kit);
  // A character is awake once it plays the idle animation named after its tag, such as 7_rotate.
  auto awake = [&] {
    std::vector<bool> idle;
    for (engine::SkeletonNode* c : figures)
      idle.push_back(c->getCurrentAnimationName() == std::to_string(c->getTag()) + "_rotate");
    return idle;
  };
  const std::pair<double, std::vector<bool>> checks[] = {{0.25, {true, false, false, false}},
                                                         {0.75, {true, true, false, false}},
                                                         {1.15, {true, true, true, false}},
                                                         {1.5, {true, true, true, true}}};
  double now = 0;
  for (const auto& [time, expected] : checks) {
    // The table holds times since the opening while advance takes a span, so the steps are 0.25,
    // 0.5, 0.4 and 0.35 s.
    kit.driver.advance(time - now);
    now = time;
    EXPECT_EQ(awake(), expected) << "at " << time << " s";
  }
}

TEST(PairTask, ThePointingHandShowsOnTheFirstTaskAfterThePickerOnly) {
  PlayKit kit;
  // The flag has to start false: opening a task then shows the hand and sets the flag, which keeps
  // the hand away from later tasks.
  ASSERT_FALSE(game::gameState().isOnlyOnce);
  kit.open<MakeCountPair>(5);
  EXPECT_TRUE(game::gameState().isOnlyOnce);
  std::vector<engine::Sprite*> hands = kit.sprites("Indication_Hand_Anim_1.png");
  // The hand alternates between two pictures, so it is looked up under either name.
  if (hands.empty()) hands = kit.sprites("Indication_Hand_Anim_2.png");
  ASSERT_EQ(hands.size(), 1u);
  engine::Sprite& hand = *hands[0];
  engine::Sprite& board1 = *kit.sprites("pair_board1.png")[0];
  // The hand is a child of the object it points at, so its own position is relative to that
  // object: the middle, 20 units lower.
  engine::Node& firstObject = *hand.getParent();
  EXPECT_EQ(firstObject.getParent(), &board1);
  EXPECT_EQ(firstObject.getPosition(), board1.getChildren().front()->getPosition());
  EXPECT_EQ(hand.getPosition(), engine::Vec2(firstObject.getContentSize().width / 2,
                                             firstObject.getContentSize().height / 2 - 20));
  // Two frames of 0.2 s, the second picture first.
  std::vector<std::string> frames;
  kit.driver.advance(0.1);  // sample in the middle of each frame
  // Samples at 0.1, 0.3, 0.5 and 0.7 s fall in four successive frames, so 0 and 2 show one
  // picture, 1 and 3 the other.
  for (int i = 0; i < 4; ++i) {
    frames.push_back(hand.getFileName());
    kit.driver.advance(0.2);
  }
  EXPECT_EQ(frames[0], frames[2]);
  EXPECT_EQ(frames[1], frames[3]);
  EXPECT_NE(frames[0], frames[1]);
  EXPECT_EQ(frames[0], "Indication_Hand_Anim_2.png");

  // Another board's objects leave it; board 1's first tap hides it.
  kit.tapNode(*kit.sprites("pair_board1.png")[1]->getChildren().front());
  EXPECT_TRUE(hand.isVisible());
  kit.tapNode(firstObject);
  EXPECT_FALSE(hand.isVisible());

  // The flag is still set from the first task, so no hand may appear under either picture.
  kit.open<MakeCountPair>(6);
  EXPECT_TRUE(kit.sprites("Indication_Hand_Anim_1.png").empty());
  EXPECT_TRUE(kit.sprites("Indication_Hand_Anim_2.png").empty());
  game::gameState().isOnlyOnce = false;  // what the picker does
  kit.open<MakeCountPair>(7);
  EXPECT_EQ(kit.sprites("Indication_Hand_Anim_1.png").size() +
                kit.sprites("Indication_Hand_Anim_2.png").size(),
            1u);
}

}  // namespace
