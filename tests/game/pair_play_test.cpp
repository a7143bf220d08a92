// Count and pair played by touch: counting objects, dragging characters onto the drop areas (a
// pair is made under the finger), releases that send a character home, the end of a task, and a
// second finger during a drag.
#include <algorithm>
#include <string>
#include <vector>

#include "counting_PlayKit.h"
#include "game/games/MakeCountPair.h"
#include "game/shell/GameState.h"

namespace {

using game::MakeCountPair;
using testing_game::PlayKit;

// Plays count and pair through simulated touches and reads the outcome back from the scene: tags,
// pictures, opacity and the sounds started since a mark. A test opens a seeded task, which fills
// the lists of figures, boards and drop areas, then drags with carry, looks while the finger is
// still down, and lifts it with release. Tags tie a figure to its drop area; a match overwrites
// the figure's tag with kPaired, so its number must be read before the drag. The lists hold plain
// pointers into the running task, so another open makes the earlier ones stale.
class PairPlay : public testing::Test {
 protected:
  // Appends to figures_ but replaces boards_ and targets_, so a test that opens more than once has
  // to clear figures_ first, or index 0 would still mean the previous task's character.
  MakeCountPair& open(uint32_t seed = 11) {
    task_ = kit_.open<MakeCountPair>(seed);
    EXPECT_NE(task_, nullptr);
    kit_.driver.advance(1.5);  // past the opening
    for (engine::Node* node : kit_.driver.findAll({.className = "SkeletonNode"})) {
      // The parent check keeps out the 1 nested in a 10, which is a SkeletonNode too and would
      // shift the indices.
      if (node->getParent() == task_) figures_.push_back(static_cast<engine::SkeletonNode*>(node));
    }
    boards_ = kit_.sprites("pair_board1.png");
    targets_ = kit_.sprites("detectDiff.png");
    return *task_;
  }
  std::vector<engine::Sprite*> objectsOf(size_t board) {
    std::vector<engine::Sprite*> objects;
    for (const auto& child : boards_[board]->getChildren()) {
      auto* sprite = static_cast<engine::Sprite*>(child.get());
      if (sprite->getFileName().starts_with("object_")) objects.push_back(sprite);
    }
    return objects;
  }
  // Goes by the prefix because the full name depends on the number, as in pair_no7.png. Throws
  // when there is no such child, so callers can use the reference unchecked.
  engine::Sprite& numeralOf(size_t board) {
    for (const auto& child : boards_[board]->getChildren()) {
      auto* sprite = static_cast<engine::Sprite*>(child.get());
      if (sprite->getFileName().starts_with("pair_")) return *sprite;
    }
    throw std::runtime_error("no numeral slot");
  }
  // The character's box in design coordinates.
  engine::Rect designBox(const engine::Node& node) {
    const engine::Rect box = node.getBoundingBox();
    const engine::Vec2 low = kit_.driver.toDesign(box.origin);
    const engine::Vec2 high = kit_.driver.toDesign({box.getMaxX(), box.getMaxY()});
    return {low, {high.x - low.x, high.y - low.y}};
  }
  // Picks character i up at its centre and moves the finger so that the character's feet stand at
  // to; the finger stays down.
  void carry(size_t i, engine::Vec2 to, int finger = 0) {
    const engine::Vec2 from = kit_.driver.designCentre(*figures_[i]);
    kit_.driver.touchDown(from, finger);
    kit_.driver.advance(driver::GameDriver::kFrameSeconds);
    constexpr int kSteps = 8;
    // Eight equal steps with a frame after each: step 1 goes 0.125 of the way and step 8 gives
    // exactly 1, so the finger ends on the requested point itself.
    for (int step = 1; step <= kSteps; ++step) {
      kit_.driver.touchMove(from.lerp(to, static_cast<float>(step) / kSteps), finger);
      kit_.driver.advance(driver::GameDriver::kFrameSeconds);
    }
  }
  void release(engine::Vec2 at, int finger = 0) {
    kit_.driver.touchUp(at, finger);
    kit_.driver.advance(driver::GameDriver::kFrameSeconds);
  }
  // The board that holds character i's count.
  size_t boardFor(size_t i) {
    // Looks for the drop area with the figure's tag. Zero also stands for no match, so ask before
    // pairing changes the tag if the answer has to be the figure's real board.
    for (size_t b = 0; b < targets_.size(); ++b) {
      if (targets_[b]->getTag() == figures_[i]->getTag()) return b;
    }
    return 0;
  }
  engine::Vec2 targetCentre(size_t board) { return kit_.driver.designCentre(*targets_[board]); }

  PlayKit kit_;
  MakeCountPair* task_ = nullptr;
  std::vector<engine::SkeletonNode*> figures_;
  std::vector<engine::Sprite*> boards_;
  std::vector<engine::Sprite*> targets_;
};

TEST_F(PairPlay, EachBoardCountsItsOwnObjectsOnce) {
  open();
  const size_t mark = kit_.mark();
  kit_.tapNode(*objectsOf(0)[0]);
  // A repeated tap on a counted object must stay silent, so it adds nothing to the expected list.
  kit_.tapNode(*objectsOf(0)[0]);
  kit_.tapNode(*objectsOf(1)[0]);
  kit_.tapNode(*objectsOf(0).back());
  kit_.tapNode(*objectsOf(1).back());
  std::vector<std::string> expected = {"vocal_1.mp3", "vocal_1.mp3"};
  // Numbers follow the order of taps, so a board's last object says 2 when tapped second. With one
  // object, back() is the object already counted and no second voice is due: boards of 3 and 1
  // give vocal_1, vocal_1, vocal_2.
  if (objectsOf(0).size() > 1) expected.push_back("vocal_2.mp3");
  if (objectsOf(1).size() > 1) expected.push_back("vocal_2.mp3");
  EXPECT_EQ(kit_.filesSince(mark), expected);
  EXPECT_EQ(objectsOf(0)[0]->getOpacity(), MakeCountPair::kCountedOpacity);
  EXPECT_EQ(objectsOf(2)[0]->getOpacity(), 255);
}

TEST_F(PairPlay, ACharacterPairsTheMomentItTouchesItsOwnDropArea) {
  open();
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(testing::Message() << "character " << i + 1);
    // Board and number are taken before the drag, because the match replaces the tag that both
    // depend on.
    const size_t board = boardFor(i);
    const int number = figures_[i]->getTag();
    const size_t mark = kit_.mark();
    carry(i, targetCentre(board));  // the finger is still down
    EXPECT_FALSE(figures_[i]->isVisible());
    EXPECT_EQ(figures_[i]->getTag(), MakeCountPair::kPaired);
    EXPECT_TRUE(numeralOf(board).isVisible());
    EXPECT_EQ(numeralOf(board).getFileName(), "pair_no" + std::to_string(number) + ".png");
    ASSERT_EQ(numeralOf(board).getChildrenCount(), 1u) << "the burst";
    // The burst sounds at once and the number is said later, so one file is listed here and two
    // after the half second below.
    EXPECT_EQ(kit_.filesSince(mark), (std::vector<std::string>{"particle.mp3"}));
    release(targetCentre(board));
    kit_.driver.advance(0.5);
    EXPECT_EQ(
        kit_.filesSince(mark),
        (std::vector<std::string>{"particle.mp3", "vocal_" + std::to_string(number) + ".mp3"}));
    EXPECT_TRUE(task_->isTouchEnabled());

    // A paired character cannot be taken again, and its board's objects still count.
    kit_.tapNode(*figures_[i]);
    EXPECT_FALSE(task_->isDragging());
    kit_.tapNode(*objectsOf(board)[0]);
    EXPECT_EQ(kit_.filesSince(mark).back(), "vocal_1.mp3");
    EXPECT_TRUE(numeralOf(board).isVisible());
  }
  EXPECT_EQ(task_->matchedCount(), 2);
}

// One placement of the held character's top edge against an area's bottom edge: a negative gap is
// an overlap, a positive one a space between them.
struct Drop {
  const char* name;
  bool ownBoard;
  float gap;  // design points between the character's box and the drop area's lower edge
  bool pairs;
};

TEST_F(PairPlay, TheDropAreaDecidesWhereAPairIsMade) {
  const Drop drops[] = {{"just over its own area", true, -4, true},
                        {"just short of its own area", true, 6, false},
                        {"just over another board's area", false, -4, false}};
  for (const Drop& d : drops) {
    SCOPED_TRACE(d.name);
    figures_.clear();
    open();
    // The other board is the next one, wrapping from 3 to 0.
    const size_t board = d.ownBoard ? boardFor(0) : (boardFor(0) + 1) % 4;
    const engine::Rect area = designBox(*targets_[board]);
    carry(0, {area.getMidX(), 150});  // below every area, eyes closed as while held
    const engine::Rect box = designBox(*figures_[0]);
    // With an area bottom at 400 and a box top 120 above the feet, a gap of -4 puts the feet at
    // 400 + 4 - 120 = 284 and the top at 404, inside the area. A gap of 6 puts them at 274 and the
    // top at 394, short of it.
    const engine::Vec2 feet = kit_.designPosition(*figures_[0]);
    // Feet so that the box's top stands gap below the area's bottom.
    const engine::Vec2 to{area.getMidX(), area.getMinY() - d.gap - (box.getMaxY() - feet.y)};
    kit_.driver.touchMove(to);
    kit_.driver.advance(driver::GameDriver::kFrameSeconds);
    EXPECT_EQ(figures_[0]->getTag() == MakeCountPair::kPaired, d.pairs);
    release(to);
  }
}

struct Release {
  const char* name;
  bool overWrongBoard;
  size_t wrongVoices;
};

TEST_F(PairPlay, AReleasedCharacterFliesHomeWithInputOffAndIdlesAgain) {
  for (const Release r :
       {Release{"over a wrong board", true, 1}, Release{"in the open", false, 0}}) {
    SCOPED_TRACE(r.name);
    figures_.clear();
    open();
    engine::SkeletonNode& figure = *figures_[0];
    const engine::Vec2 home = figure.getPosition();
    const engine::Vec2 to =
        r.overWrongBoard ? targetCentre((boardFor(0) + 1) % 4) : engine::Vec2{480, 150};
    carry(0, to);
    EXPECT_EQ(figure.getCurrentAnimationName(), std::to_string(figure.getTag()) + "_close_eye");
    // Marked after the drag, so the list begins with what the release causes.
    const size_t mark = kit_.mark();
    release(to);
    EXPECT_EQ(kit_.filesSince(mark).front(), MakeCountPair::kReturnSound);
    EXPECT_EQ(kit_.wrongVoicesSince(mark), r.wrongVoices);
    EXPECT_FALSE(task_->isTouchEnabled());

    kit_.driver.advance(0.2);  // on its way: touches are ignored
    kit_.tapNode(*figures_[1]);
    kit_.tapNode(*objectsOf(3)[0]);
    // The return sound plus the wrong voice if one is due: 2 files over a wrong board, 1 in the
    // open. The taps on another figure and on an object must add nothing.
    EXPECT_EQ(kit_.filesSince(mark).size(), 1 + r.wrongVoices);
    EXPECT_NE(figure.getPosition(), home);

    kit_.driver.advance(0.3);
    EXPECT_EQ(figure.getPosition(), home);
    EXPECT_EQ(figure.getCurrentAnimationName(), std::to_string(figure.getTag()) + "_rotate");
    EXPECT_TRUE(task_->isTouchEnabled());
  }
}

TEST_F(PairPlay, TheFourthPairEndsTheTaskTwoSecondsLater) {
  game::gameState().LevelCount = 1;
  open();
  const int level = game::gameState().LevelCount;
  for (size_t i = 0; i < 4; ++i) {
    carry(i, targetCentre(boardFor(i)));
    release(targetCentre(boardFor(i)));
  }
  EXPECT_EQ(task_->matchedCount(), 4);
  EXPECT_FALSE(task_->isTouchEnabled());
  const size_t mark = kit_.mark();
  kit_.tapNode(*objectsOf(0)[0]);
  // The fourth number may be said after the mark, since the voice follows its pair with a delay,
  // so a vocal_ file is allowed. The opacity check below is what shows that the tap was not
  // counted.
  EXPECT_TRUE(kit_.filesSince(mark).empty() || kit_.filesSince(mark).back().starts_with("vocal_"));
  EXPECT_EQ(objectsOf(0)[0]->getOpacity(), 255);
  kit_.driver.advance(1.8);
  EXPECT_EQ(kit_.running<MakeCountPair>(), task_);
  kit_.driver.advance(0.2);
  ASSERT_NE(kit_.running<MakeCountPair>(), nullptr);
  // The next task is a new MakeCountPair object. Just the addresses are compared, as the old task
  // need not exist any more.
  EXPECT_NE(kit_.running<MakeCountPair>(), task_);
  EXPECT_EQ(game::gameState().LevelCount, level + 1);
}

TEST_F(PairPlay, TheTenIsTakenByEitherOfItsTwoFigures) {
  open();  // this seed's first task holds a 10
  auto ten = std::find_if(figures_.begin(), figures_.end(),
                          [](const engine::SkeletonNode* f) { return f->getTag() == 10; });
  ASSERT_NE(ten, figures_.end());
  // The figure itself is the 0 and carries the 1 as a nested skeleton.
  const std::vector<engine::SkeletonNode*> one = PlayKit::skeletonsOn(**ten);
  ASSERT_EQ(one.size(), 1u);
  for (const engine::Node* grabbed :
       {static_cast<const engine::Node*>(one[0]), static_cast<const engine::Node*>(*ten)}) {
    SCOPED_TRACE(grabbed == *ten ? "by the 0" : "by the 1");
    const engine::Vec2 at = kit_.driver.designCentre(*grabbed);
    kit_.driver.touchDown(at);
    kit_.driver.advance(driver::GameDriver::kFrameSeconds);
    EXPECT_TRUE(task_->isDragging());
    // Whichever part is grabbed, the whole figure is held, which shows in the animation of the
    // parent.
    EXPECT_EQ((*ten)->getCurrentAnimationName(), "10_close_eye");
    release(at);
    kit_.driver.advance(0.6);  // home again
  }
}

TEST_F(PairPlay, ASecondFingerNeitherStealsNorDuplicatesTheDraggedCharacter) {
  open();
  engine::SkeletonNode& first = *figures_[0];
  engine::SkeletonNode& second = *figures_[1];
  const engine::Vec2 secondHome = second.getPosition();
  carry(0, {512, 250});
  ASSERT_TRUE(task_->isDragging());
  const engine::Vec2 held = first.getPosition();

  // Finger 1 comes down on the second character and sweeps across its board.
  const engine::Vec2 onSecond = kit_.driver.designCentre(second);
  kit_.driver.touchDown(onSecond, 1);
  kit_.driver.advance(driver::GameDriver::kFrameSeconds);
  // The sweep goes to the second character's own board, because a character wrongly taken by this
  // finger would pair there and be noticed.
  kit_.driver.touchMove(targetCentre(boardFor(1)), 1);
  kit_.driver.advance(driver::GameDriver::kFrameSeconds);
  EXPECT_EQ(second.getPosition(), secondHome);
  EXPECT_EQ(first.getPosition(), held);
  EXPECT_EQ(second.getTag(), figures_[1]->getTag());
  const size_t mark = kit_.mark();
  release(targetCentre(boardFor(1)), 1);
  EXPECT_TRUE(task_->isDragging()) << "lifting the other finger drops nothing";
  EXPECT_TRUE(kit_.filesSince(mark).empty());
  EXPECT_TRUE(task_->isTouchEnabled());

  // The first finger still carries its character to its board.
  kit_.driver.touchMove(targetCentre(boardFor(0)), 0);
  kit_.driver.advance(driver::GameDriver::kFrameSeconds);
  // This pair comes from finger 0's move, so the drag has outlived the other finger's release.
  EXPECT_EQ(first.getTag(), MakeCountPair::kPaired);
  EXPECT_EQ(second.getPosition(), secondHome);
  EXPECT_TRUE(second.isVisible());
  release(targetCentre(boardFor(0)), 0);
  EXPECT_EQ(task_->matchedCount(), 1);
}

}  // namespace
