// Number counting: what a task shows, drawn from the seed: the flowers for every count, the boards
// with the answer on board 1 and four distinct distractors, the characters and their waking.
#include <array>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "counting_PlayKit.h"
#include "game/games/CountingLayout.h"
#include "game/games/NumberCounting.h"

namespace {

using game::NumberCounting;
using testing_game::PlayKit;

// The first draw of a task is its flower count.
uint32_t seedForCount(int count) {
  // Tries seeds from 1 upwards on a generator of its own and returns the first whose opening draw
  // gives count: for 7 flowers, a draw with remainder 6. The loop has no upper bound, so count
  // must lie in 1 to 10, as no draw can match another number.
  for (uint32_t seed = 1;; ++seed) {
    engine::Random probe(seed);
    if (static_cast<int>(probe.next() % 10) + 1 == count) return seed;
  }
}

// The places for the boards in design points, left to right; an index into this list is the slot
// number used below.
const std::array<engine::Vec2, 5> kSlots = {
    engine::Vec2{127, 126}, {312, 126}, {515, 126}, {709, 126}, {897, 126}};

// Answers -1 for a point on no slot, which keeps a stray board apart from one in slot 0. The small
// tolerance absorbs rounding in the conversion to design points.
int slotOf(engine::Vec2 design) {
  for (size_t s = 0; s < kSlots.size(); ++s) {
    if (design.distance(kSlots[s]) < 0.01f) return static_cast<int>(s);
  }
  return -1;
}

TEST(CountingTask, FlowersStandWhereTheirCountPutsThemOnEverySize) {
  for (const engine::Size size : {engine::Size{1024, 768}, engine::Size{1136, 640}}) {
    PlayKit kit({.size = size});
    // Each axis has its own factor: at 1136x640 a branch is 1136 / 1024 = 1.109 times as wide and
    // 640 / 768 = 0.833 times as high, while its design position stays the same.
    const float scaleX = size.width / 1024, scaleY = size.height / 768;
    for (int count = 1; count <= 10; ++count) {
      SCOPED_TRACE(testing::Message()
                   << size.width << "x" << size.height << ", " << count << " flowers");
      const std::span<const engine::Vec2> positions = game::counting_layout::flowerPositions(count);
      ASSERT_EQ(positions.size(), static_cast<size_t>(count));
      NumberCounting* task = kit.open<NumberCounting>(seedForCount(count));
      ASSERT_NE(task, nullptr);
      const std::vector<engine::Sprite*> branches = kit.sprites("count_flower_branch.png");
      // Must end the test on a mismatch, because the loop below uses a branch's index to read
      // positions.
      ASSERT_EQ(branches.size(), positions.size());
      const std::string flower = "count_flower" + std::to_string(task->flowerColour()) + ".png";
      for (size_t n = 0; n < branches.size(); ++n) {
        const engine::Sprite& branch = *branches[n];
        EXPECT_NEAR(kit.designPosition(branch).x, positions[n].x, 0.01) << "flower " << n + 1;
        EXPECT_NEAR(kit.designPosition(branch).y, positions[n].y, 0.01) << "flower " << n + 1;
        EXPECT_EQ(branch.getAnchorPoint(), engine::Vec2(0.5f, 0.1f));
        EXPECT_FLOAT_EQ(branch.getScaleX(), scaleX);
        EXPECT_FLOAT_EQ(branch.getScaleY(), scaleY);
        // The bloom is read with front(), which needs a child to be there.
        ASSERT_EQ(branch.getChildrenCount(), 1u);
        const auto& bloom = static_cast<const engine::Sprite&>(*branch.getChildren().front());
        EXPECT_EQ(bloom.getFileName(), flower);
        EXPECT_EQ(bloom.getPosition(), engine::Vec2(branch.getContentSize().width / 2,
                                                    branch.getContentSize().height / 2));
      }
      const std::vector<engine::Sprite*> grass =
          kit.sprites("count_flower_grass" + std::to_string(count) + ".png");
      ASSERT_EQ(grass.size(), 1u);
      EXPECT_NEAR(kit.designPosition(*grass[0]).x, 508, 0.01);
      EXPECT_NEAR(kit.designPosition(*grass[0]).y, 320, 0.01);
      const auto& layer = task->getChildren();
      // A node's place in the layer's child list stands for its drawing order, the later sibling
      // covering the earlier.
      auto indexOf = [&](const engine::Node* node) {
        return std::find_if(layer.begin(), layer.end(),
                            [&](const auto& c) { return c.get() == node; }) -
               layer.begin();
      };
      EXPECT_GT(indexOf(grass[0]), indexOf(branches.back()))
          << "the grass covers the branches' lower ends";
    }
  }
}

TEST(CountingTask, BoardOneCarriesTheAnswerInAUniformSlotAmongFourDistinctDistractors) {
  PlayKit kit;
  // The seeds are fixed, so the spread over the slots is the same on each run and the bounds below
  // cannot fail by chance.
  constexpr int kSeeds = 250;
  std::array<int, 5> answerSlots{};
  int tens = 0;
  for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    ASSERT_NE(kit.open<NumberCounting>(seed), nullptr);
    // Counted from the branches on screen rather than asked of the task, so the answer board is
    // held to what the child sees.
    const int count = static_cast<int>(kit.sprites("count_flower_branch.png").size());
    const std::vector<engine::Sprite*> boards = kit.sprites("count_board.png");
    ASSERT_EQ(boards.size(), 5u);
    ASSERT_EQ(boards[0]->getTag(), count);
    tens += count == 10;
    // Starts with the answer in it, so a distractor equal to the answer fails the insert below
    // just as a repeated distractor does.
    std::set<int> numbers{count};
    std::set<int> slots;
    for (size_t i = 0; i < boards.size(); ++i) {
      const int number = boards[i]->getTag();
      // Only the answer may be 10; distractors stay within 1 to 9.
      if (i > 0) {
        EXPECT_GE(number, 1);
        EXPECT_LE(number, 9);
        EXPECT_TRUE(numbers.insert(number).second) << "board " << i + 1 << " repeats " << number;
      }
      const int slot = slotOf(kit.designPosition(*boards[i]));
      EXPECT_GE(slot, 0) << "board " << i + 1 << " is off its slots";
      slots.insert(slot);
      const std::vector<engine::SkeletonNode*> characters = PlayKit::skeletonsOn(*boards[i]);
      ASSERT_FALSE(characters.empty());
      EXPECT_EQ(characters[0]->getTag(), number);
      EXPECT_EQ(characters[0]->getSkeletonFile(), std::to_string(number) + "_ani.json");
    }
    // Five different slots, none of them -1, mean that each slot holds exactly one board.
    EXPECT_EQ(slots.size(), 5u);
    ++answerSlots[static_cast<size_t>(slotOf(kit.designPosition(*boards[0])))];
  }
  EXPECT_GT(tens, 0) << "the sweep should meet a ten";
  for (size_t s = 0; s < answerSlots.size(); ++s) {
    // 50 expected in each slot (about 6 either way); a fixed slot or a skew of a half falls
    // outside.
    EXPECT_GT(answerSlots[s], 30) << "slot " << s;
    // With 50 expected, half as many again would be 75, above this bound, and half as many 25,
    // below the lower one.
    EXPECT_LT(answerSlots[s], 72) << "slot " << s;
  }
}

TEST(CountingTask, CharactersStandOnTheirBoardsAndTheTenHasItsOne) {
  PlayKit kit;
  // Four flowers give boards with one character each; ten flowers add the board that holds a pair.
  for (const int count : {4, 10}) {
    SCOPED_TRACE(testing::Message() << count << " flowers");
    kit.open<NumberCounting>(seedForCount(count));
    const std::vector<engine::Sprite*> boards = kit.sprites("count_board.png");
    for (engine::Sprite* board : boards) {
      const std::vector<engine::SkeletonNode*> characters = PlayKit::skeletonsOn(*board);
      if (board->getTag() != 10) {
        ASSERT_EQ(characters.size(), 1u);
        EXPECT_EQ(characters[0]->getPosition(), engine::Vec2(56, 15));
        EXPECT_FLOAT_EQ(characters[0]->getScale(), 0.35f);
        continue;
      }
      // The ten's own skeleton comes first and the one second, so characters[0] carries the
      // board's number here too. The one stands to the left, and both are smaller than a lone
      // character to share the board.
      ASSERT_EQ(characters.size(), 2u);
      EXPECT_EQ(characters[0]->getSkeletonFile(), "10_ani.json");
      EXPECT_EQ(characters[0]->getPosition(), engine::Vec2(80, 25));
      EXPECT_FLOAT_EQ(characters[0]->getScale(), 0.25f);
      EXPECT_EQ(characters[1]->getSkeletonFile(), "1_ani.json");
      EXPECT_EQ(characters[1]->getPosition(), engine::Vec2(29, 25));
      EXPECT_FLOAT_EQ(characters[1]->getScale(), 0.25f);
      EXPECT_EQ(characters[1]->getCurrentAnimationName(), "1_close_eye");
      EXPECT_TRUE(characters[1]->isCurrentAnimationLooping());
    }
    // Shows that the round with ten flowers really met a board tagged 10; otherwise the checks on
    // the pair would be skipped unnoticed.
    EXPECT_EQ(boards[0]->getTag(), count);
  }
}

// Every number 1 to 10 met on some board over a sweep of seeds, as the task opens.
TEST(CountingTask, EveryCharacterStaysInsideItsBoard) {
  PlayKit kit;
  std::set<int> met;
  // Stops as soon as all ten numbers have been met, and at seed 100 at the latest. A 10 appears
  // only as an answer, about one task in ten, so it tends to need the longest search.
  for (uint32_t seed = 1; met.size() < 10 && seed <= 100; ++seed) {
    kit.open<NumberCounting>(seed);
    for (engine::Sprite* board : kit.sprites("count_board.png")) {
      met.insert(board->getTag());
      const engine::Rect inside({}, board->getContentSize());
      for (engine::SkeletonNode* character : PlayKit::skeletonsOn(*board)) {
        const engine::Rect box = character->getBoundingBox();
        // Two opposite corners are enough: if both lie inside an upright rectangle, so does the
        // whole box between them.
        EXPECT_TRUE(inside.containsPoint(box.origin) &&
                    inside.containsPoint({box.getMaxX(), box.getMaxY()}))
            << character->getSkeletonFile() << " on the board of " << board->getTag() << " spans x "
            << box.getMinX() << " to " << box.getMaxX() << ", y " << box.getMinY() << " to "
            << box.getMaxY();
      }
    }
  }
  // Tells a sweep that met every number from one that ran out of seeds and left some character
  // unchecked.
  EXPECT_EQ(met.size(), 10u);
}

TEST(CountingTask, CharactersWakeInBoardOrderThenOneFlips) {
  PlayKit kit;
  kit.open<NumberCounting>(seedForCount(3));
  std::vector<engine::SkeletonNode*> characters;
  for (engine::Sprite* board : kit.sprites("count_board.png"))
    characters.push_back(PlayKit::skeletonsOn(*board)[0]);
  // One flag per character in board order, true once it plays its idle animation; the name is
  // built from its tag, as in 7_close_eye.
  auto awake = [&] {
    std::vector<bool> idle;
    for (engine::SkeletonNode* c : characters)
      idle.push_back(c->getCurrentAnimationName() == std::to_string(c->getTag()) + "_close_eye");
    return idle;
  };
  // Waking at 0, 0.5, 1.0, 1.3 and 2.0 s from the first frame of the scene: look half-way between.
  const std::pair<double, std::vector<bool>> checks[] = {{0.25, {true, false, false, false, false}},
                                                         {0.75, {true, true, false, false, false}},
                                                         {1.15, {true, true, true, false, false}},
                                                         {1.65, {true, true, true, true, false}}};
  // Counts from the end of open(), which has already run one frame. The looks keep at least 0.15 s
  // from any waking, so that frame does not change what they find.
  double now = 0;
  for (const auto& [time, expected] : checks) {
    // advance() takes a step, not a moment, so the steps are 0.25, 0.5, 0.4 and 0.5 s.
    kit.driver.advance(time - now);
    now = time;
    EXPECT_EQ(awake(), expected) << "at " << time << " s";
  }
  kit.driver.advance(2.1 - now);  // the fifth has woken and the first random flip has started
  int flipping = 0;
  for (engine::SkeletonNode* c : characters) {
    const std::string name = c->getCurrentAnimationName();
    flipping += name == std::to_string(c->getTag()) + "_flip";
    EXPECT_TRUE(name == std::to_string(c->getTag()) + "_flip" ||
                name == std::to_string(c->getTag()) + "_close_eye")
        << name;
  }
  // The loop accepts either animation for each character, so this count is what proves that one
  // flips while the other four idle.
  EXPECT_EQ(flipping, 1);
}

}  // namespace
