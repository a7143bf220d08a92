// Number counting: what a task shows, drawn from the seed: the flowers for every count, the boards
// with the answer on board 1 and four distinct distractors, the characters and their waking.
#include <array>
#include <set>
#include <utility>
#include <vector>

#include "counting_PlayKit.h"
#include "game/games/NumberCounting.h"

namespace {

using game::NumberCounting;
using testing_game::PlayKit;

// The first draw of a task is its flower count.
uint32_t seedForCount(int count) {
  // Seeds are tried upward from 1, so the smallest match is returned and it is the same on every
  // run. The loop has no exit of its own: count must lie in 1 to 10, because next() % 10 + 1 gives
  // nothing else. For count 10 the search stops at the first seed whose first draw ends in the
  // digit 9.
  for (uint32_t seed = 1;; ++seed) {
    engine::Random probe(seed);
    if (static_cast<int>(probe.next() % 10) + 1 == count) return seed;
  }
}

// One expected layout: positions holds count points in 1024x768 design coordinates, in the order
// in which the kit lists the branch sprites.
struct FlowerRow {
  int count;
  std::vector<engine::Vec2> positions;
};

const FlowerRow kFlowerTable[] = {
    {1, {{541.952087f, 309.124207f}}},
    {2, {{343.278351f, 304.132416f}, {671.738953f, 304.132416f}}},
    {3, {{174.555466f, 311.120941f}, {506.011078f, 311.120941f}, {843.456848f, 311.120941f}}},
    {4,
     {{124.637451f, 311.120941f},
      {382.214417f, 311.120941f},
      {633.801208f, 311.120941f},
      {891.378174f, 311.120941f}}},
    {5,
     {{113.655487f, 305.130798f},
      {315.32428f, 305.130798f},
      {513.997986f, 305.130798f},
      {709.676636f, 305.130798f},
      {911.345337f, 305.130798f}}},
    {6,
     {{126.634186f, 389.991425f},
      {436.125885f, 389.991425f},
      {749.611023f, 389.991425f},
      {277.386597f, 232.250473f},
      {586.878296f, 232.250473f},
      {901.361755f, 232.250473f}}},
    {7,
     {{100.676788f, 389.991425f},
      {377.222626f, 389.991425f},
      {647.778259f, 389.991425f},
      {923.325745f, 389.991425f},
      {254.424301f, 234.247208f},
      {529.971741f, 234.247208f},
      {806.517517f, 234.247208f}}},
    {8,
     {{106.666954f, 404.966827f},
      {330.299683f, 412.953705f},
      {548.940552f, 406.963562f},
      {770.576538f, 407.961914f},
      {224.473465f, 234.247208f},
      {455.094696f, 232.250473f},
      {687.712646f, 235.245544f},
      {920.330627f, 233.248856f}}},
    {9,
     {{88.696457f, 405.965179f},
      {314.325897f, 414.950439f},
      {516.993042f, 412.953705f},
      {718.661865f, 414.950439f},
      {921.328918f, 412.953705f},
      {223.475128f, 234.247208f},
      {429.13736f, 232.250473f},
      {628.809387f, 230.253799f},
      {838.465027f, 232.250473f}}},
    {10,
     {{88.696457f, 405.965179f},
      {276.388214f, 407.961914f},
      {460.086517f, 407.961914f},
      {645.781555f, 407.961914f},
      {835.469971f, 406.963562f},
      {186.535797f, 241.235718f},
      {375.225891f, 242.2341f},
      {565.91272f, 238.240631f},
      {760.592957f, 244.230789f},
      {952.278198f, 242.2341f}}},
};

// The design positions where the five boards may stand. The first element names its type because a
// bare brace there would be read as opening the array inside std::array, and the remaining pairs
// would not fit.
const std::array<engine::Vec2, 5> kSlots = {
    engine::Vec2{127, 126}, {312, 126}, {515, 126}, {709, 126}, {897, 126}};

int slotOf(engine::Vec2 design) {
  for (size_t s = 0; s < kSlots.size(); ++s) {
    if (design.distance(kSlots[s]) < 0.01f) return static_cast<int>(s);
  }
  return -1;
}

TEST(CountingTask, FlowersStandWhereTheirCountPutsThemOnEverySize) {
  // The second size stretches the axes differently, x by 1136 / 1024 = 1.109 and y by 640 / 768 =
  // 0.833, so a uniform scale or swapped axes would show up there although they pass at 1024x768.
  for (const engine::Size size : {engine::Size{1024, 768}, engine::Size{1136, 640}}) {
    PlayKit kit({.size = size});
    const float scaleX = size.width / 1024, scaleY = size.height / 768;
    for (const FlowerRow& row : kFlowerTable) {
      SCOPED_TRACE(testing::Message()
                   << size.width << "x" << size.height << ", " << row.count << " flowers");
      NumberCounting* task = kit.open<NumberCounting>(seedForCount(row.count));
      ASSERT_NE(task, nullptr);
      // The branches are compared with the row index by index, so their order matters as well as
      // their places. The size is asserted first because the loop below indexes both lists with
      // the same n.
      const std::vector<engine::Sprite*> branches = kit.sprites("count_flower_branch.png");
      ASSERT_EQ(branches.size(), row.positions.size());
      // The colour varies with the task, so the expected picture name is built from what the task
      // reports instead of being fixed here.
      const std::string flower = "count_flower" + std::to_string(task->flowerColour()) + ".png";
      for (size_t n = 0; n < branches.size(); ++n) {
        const engine::Sprite& branch = *branches[n];
        EXPECT_NEAR(kit.designPosition(branch).x, row.positions[n].x, 0.01) << "flower " << n + 1;
        EXPECT_NEAR(kit.designPosition(branch).y, row.positions[n].y, 0.01) << "flower " << n + 1;
        // With this anchor the position checked above is the point at mid-width, a tenth of the
        // way up the branch, not the centre of its picture.
        EXPECT_EQ(branch.getAnchorPoint(), engine::Vec2(0.5f, 0.1f));
        EXPECT_FLOAT_EQ(branch.getScaleX(), scaleX);
        EXPECT_FLOAT_EQ(branch.getScaleY(), scaleY);
        // This must be fatal, since the next line takes the first child without looking.
        ASSERT_EQ(branch.getChildrenCount(), 1u);
        const auto& bloom = static_cast<const engine::Sprite&>(*branch.getChildren().front());
        EXPECT_EQ(bloom.getFileName(), flower);
        // The bloom's position is in the branch's own unscaled space, so half the content size is
        // expected on both screens and no scaleX or scaleY enters.
        EXPECT_EQ(bloom.getPosition(), engine::Vec2(branch.getContentSize().width / 2,
                                                    branch.getContentSize().height / 2));
      }
      const std::vector<engine::Sprite*> grass =
          kit.sprites("count_flower_grass" + std::to_string(row.count) + ".png");
      ASSERT_EQ(grass.size(), 1u);
      EXPECT_NEAR(kit.designPosition(*grass[0]).x, 508, 0.01);
      EXPECT_NEAR(kit.designPosition(*grass[0]).y, 320, 0.01);
      const auto& layer = task->getChildren();
      // Gives a node's place among the task's direct children; a node that is not one of them gets
      // the size of the list. A later place with an equal z order means drawn later, which is what
      // puts the grass on top.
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
  // One kit serves the whole sweep, and each open replaces the task before it. The seeds are
  // fixed, so the slot counts checked at the end repeat from run to run and do not vary by chance.
  constexpr int kSeeds = 250;
  std::array<int, 5> answerSlots{};
  int tens = 0;
  for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    ASSERT_NE(kit.open<NumberCounting>(seed), nullptr);
    // The count is taken from the branches on show, so the answer on board 1 is compared with what
    // the child can see and not with a number the task reports.
    const int count = static_cast<int>(kit.sprites("count_flower_branch.png").size());
    const std::vector<engine::Sprite*> boards = kit.sprites("count_board.png");
    ASSERT_EQ(boards.size(), 5u);
    // Everything below relies on this order: boards[0] is the answer, and indices 1 to 4 are the
    // distractors.
    ASSERT_EQ(boards[0]->getTag(), count);
    tens += count == 10;
    // The set starts with the answer, so a distractor fails its insert both when it repeats
    // another distractor and when it equals the answer. With a count of 4 and distractors 7, 2, 4,
    // the third insert reports false.
    std::set<int> numbers{count};
    std::set<int> slots;
    for (size_t i = 0; i < boards.size(); ++i) {
      const int number = boards[i]->getTag();
      // The range applies to distractors alone, because the answer itself can be 10.
      if (i > 0) {
        EXPECT_GE(number, 1);
        EXPECT_LE(number, 9);
        EXPECT_TRUE(numbers.insert(number).second) << "board " << i + 1 << " repeats " << number;
      }
      // An unknown place gives -1 and is reported here. Five known and different slots, as the
      // size check after the loop demands, mean that each slot holds exactly one board.
      const int slot = slotOf(kit.designPosition(*boards[i]));
      EXPECT_GE(slot, 0) << "board " << i + 1 << " is off its slots";
      slots.insert(slot);
      const std::vector<engine::SkeletonNode*> characters = PlayKit::skeletonsOn(*boards[i]);
      ASSERT_FALSE(characters.empty());
      // The first skeleton on a board is the one for its number. The board of a ten carries a
      // second skeleton, so the number of them is not checked here.
      EXPECT_EQ(characters[0]->getTag(), number);
      EXPECT_EQ(characters[0]->getSkeletonFile(), std::to_string(number) + "_ani.json");
    }
    EXPECT_EQ(slots.size(), 5u);
    ++answerSlots[static_cast<size_t>(slotOf(kit.designPosition(*boards[0])))];
  }
  // Ten is the one answer that no distractor can equal, so a sweep without it would leave that
  // case untested.
  EXPECT_GT(tens, 0) << "the sweep should meet a ten";
  // The limits follow from 250 draws with a chance of 1 in 5: the variance is 250 x 0.2 x 0.8 = 40
  // and the deviation about 6.3, so both limits lie more than three deviations from 50.
  for (size_t s = 0; s < answerSlots.size(); ++s) {
    // 50 expected in each slot (about 6 either way); a fixed slot or a skew of a half falls
    // outside.
    EXPECT_GT(answerSlots[s], 30) << "slot " << s;
    EXPECT_LT(answerSlots[s], 72) << "slot " << s;
  }
}

TEST(CountingTask, CharactersStandOnTheirBoardsAndTheTenHasItsOne) {
  PlayKit kit;
  // Distractors stop at 9, so four flowers give no ten on any board, while ten flowers put one on
  // board 1. Together the two counts reach both branches below.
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
      // A ten is put together from two skeletons at the same height, with the extra 1 to the left
      // at x 29 and the 10 at x 80. Both are scaled to 0.25, against 0.35 for a character standing
      // alone.
      ASSERT_EQ(characters.size(), 2u);
      EXPECT_EQ(characters[0]->getSkeletonFile(), "10_ani.json");
      EXPECT_EQ(characters[0]->getPosition(), engine::Vec2(80, 25));
      EXPECT_FLOAT_EQ(characters[0]->getScale(), 0.25f);
      EXPECT_EQ(characters[1]->getSkeletonFile(), "1_ani.json");
      EXPECT_EQ(characters[1]->getPosition(), engine::Vec2(29, 25));
      EXPECT_FLOAT_EQ(characters[1]->getScale(), 0.25f);
      // The extra 1 is already looping its idle animation when the task opens, since no time is
      // advanced here after the open.
      EXPECT_EQ(characters[1]->getCurrentAnimationName(), "1_close_eye");
      EXPECT_TRUE(characters[1]->isCurrentAnimationLooping());
    }
    // This also proves that the branch for the ten was reached; without a ten on board 1 the loop
    // would have passed on single characters alone.
    EXPECT_EQ(boards[0]->getTag(), count);
  }
}

// Every number 1 to 10 met on some board over a sweep of seeds, as the task opens.
TEST(CountingTask, EveryCharacterStaysInsideItsBoard) {
  PlayKit kit;
  std::set<int> met;
  // The sweep ends as soon as ten different numbers have been met, or after 100 seeds. The size
  // check after the loop tells the two endings apart, so a number that never came up fails the
  // test.
  for (uint32_t seed = 1; met.size() < 10 && seed <= 100; ++seed) {
    kit.open<NumberCounting>(seed);
    for (engine::Sprite* board : kit.sprites("count_board.png")) {
      met.insert(board->getTag());
      const engine::Rect inside({}, board->getContentSize());
      for (engine::SkeletonNode* character : PlayKit::skeletonsOn(*board)) {
        const engine::Rect box = character->getBoundingBox();
        // Both rectangles are upright, so two opposite corners inside the board mean that the
        // whole box is inside.
        EXPECT_TRUE(inside.containsPoint(box.origin) &&
                    inside.containsPoint({box.getMaxX(), box.getMaxY()}))
            << character->getSkeletonFile() << " on the board of " << board->getTag() << " spans x "
            << box.getMinX() << " to " << box.getMaxX() << ", y " << box.getMinY() << " to "
            << box.getMaxY();
      }
    }
  }
  EXPECT_EQ(met.size(), 10u);
}

TEST(CountingTask, CharactersWakeInBoardOrderThenOneFlips) {
  PlayKit kit;
  // Three flowers keep the ten off every board, so each board has a single character, and taking
  // its first skeleton below misses none.
  kit.open<NumberCounting>(seedForCount(3));
  std::vector<engine::SkeletonNode*> characters;
  for (engine::Sprite* board : kit.sprites("count_board.png"))
    characters.push_back(PlayKit::skeletonsOn(*board)[0]);
  // A character counts as awake while it plays the close_eye animation of its own number. The
  // result has one flag per board in board order, read afresh at each call.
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
  double now = 0;
  for (const auto& [time, expected] : checks) {
    // The checks hold absolute times while advance takes a duration, so only the difference is
    // played: 0.25, 0.5, 0.4 and then 0.5 seconds.
    kit.driver.advance(time - now);
    now = time;
    EXPECT_EQ(awake(), expected) << "at " << time << " s";
  }
  kit.driver.advance(2.1 - now);  // the fifth has woken and the first random flip has started
  int flipping = 0;
  for (engine::SkeletonNode* c : characters) {
    const std::string name = c->getCurrentAnimationName();
    flipping += name == std::to_string(c->getTag()) + "_flip";
    // Besides the single flip, this rules out a character still in its sleeping state: at 2.1 s
    // each of them must be idling or flipping.
    EXPECT_TRUE(name == std::to_string(c->getTag()) + "_flip" ||
                name == std::to_string(c->getTag()) + "_close_eye")
        << name;
  }
  EXPECT_EQ(flipping, 1);
}

}  // namespace
