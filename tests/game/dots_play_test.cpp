// Join the dots played by touch: the start dot's voice and its lock, counting voices up to the
// last dot before the closing one, dots out of order, resuming after a lift, the 6's segment of
// no length, inner outlines, the character's reveal, and both levels played through the route.
#include <algorithm>
#include <string>
#include <vector>

#include "counting_PlayKit.h"
#include "game/games/JoinDots.h"
#include "game/popups/RingAlertExtra.h"
#include "game/shell/GameState.h"

namespace {

using driver::GameDriver;
using game::JoinDots;
using testing_game::PlayKit;

// Plays the outline with one finger. The helpers work on the task last opened, so open comes
// before any of them, and each touch event is followed by one frame for the scene to act on it.
class DotsPlay : public testing::Test {
 protected:
  explicit DotsPlay(driver::GameDriverDesc desc = {}) : kit_(desc) {}

  // Opens the task of numeral n (the scene adds one to SelectedPicture).
  JoinDots& open(int numeral) {
    // For numeral 6 the stored value is 5, which the scene raises to 6 as it opens.
    game::gameState().SelectedPicture = numeral - 1;
    task_ = kit_.open<JoinDots>(5);
    EXPECT_NE(task_, nullptr);
    return *task_;
  }
  // Touches are given in design coordinates, so the dot's point is converted from the screen's
  // before use.
  engine::Vec2 dot(int i) const { return kit_.driver.toDesign(task_->dotPoint(i)); }
  void down(engine::Vec2 at) {
    kit_.driver.touchDown(at);
    kit_.driver.advance(GameDriver::kFrameSeconds);
  }
  // Moves the finger in small steps from `from` to `to`.
  void slide(engine::Vec2 from, engine::Vec2 to) {
    // Each step covers a twelfth of the way and takes a frame, so the finger passes along the
    // segment instead of jumping to its end. The last step has a factor of 1 and lands exactly on
    // the target.
    constexpr int kSteps = 12;
    for (int step = 1; step <= kSteps; ++step) {
      kit_.driver.touchMove(from.lerp(to, static_cast<float>(step) / kSteps));
      kit_.driver.advance(GameDriver::kFrameSeconds);
    }
  }
  void up(engine::Vec2 at) {
    kit_.driver.touchUp(at);
    kit_.driver.advance(GameDriver::kFrameSeconds);
  }
  // Draws the whole outline in one stroke.
  void drawAll() {
    down(dot(0));
    // An outline of n segments has dots 0 to n, the last being the one that closes it. Each slide
    // starts where the one before ended, without lifting.
    for (int i = 1; i <= task_->segmentCount(); ++i) slide(dot(i - 1), dot(i));
    up(dot(task_->segmentCount()));
  }
  size_t visibleLines(int numeral) const {
    size_t shown = 0;
    // Counting starts at 1, so the inner outline, whose picture ends in _0, is left out.
    // DotedLineNo belongs to the task that is open, so numeral must be that task's.
    for (int line = 1; line <= game::gameState().DotedLineNo; ++line) {
      const std::string file =
          "dot_shape_line_" + std::to_string(numeral) + "_" + std::to_string(line) + ".png";
      for (engine::Sprite* s : kit_.sprites(file)) shown += s->isVisible();
    }
    return shown;
  }
  size_t markers(int tag) const {
    size_t n = 0;
    // Both kinds of marker use the same picture, and only the tag tells the current dot from the
    // next one.
    for (engine::Sprite* s : kit_.sprites(JoinDots::kMarker)) n += s->getTag() == tag;
    return n;
  }

  PlayKit kit_;
  JoinDots* task_ = nullptr;
};

TEST_F(DotsPlay, StartDotSaysOneOnceWithinHalfASecond) {
  open(1);
  const size_t mark = kit_.mark();
  // The second tap comes within half a second of the first and stays silent; after the 0.6 s wait
  // below, the same dot speaks again.
  kit_.driver.tap(dot(0));
  kit_.driver.tap(dot(0));
  EXPECT_EQ(kit_.filesSince(mark), std::vector<std::string>{"vocal_1.mp3"});
  kit_.driver.advance(0.6);
  kit_.driver.tap(dot(0));
  EXPECT_EQ(kit_.filesSince(mark), (std::vector<std::string>{"vocal_1.mp3", "vocal_1.mp3"}));
  EXPECT_EQ(markers(JoinDots::kNextDotTag), 0u) << "a lift drops the next-dot marker";
  EXPECT_EQ(markers(JoinDots::kCurrentDotTag), 1u);
}

TEST_F(DotsPlay, EveryNumeralCountsItsDotsAndClosesSilently) {
  for (int numeral = 1; numeral <= 9; ++numeral) {
    SCOPED_TRACE("numeral " + std::to_string(numeral));
    JoinDots& task = open(numeral);
    const size_t mark = kit_.mark();
    drawAll();
    EXPECT_EQ(task.CompleteTask(), task.segmentCount());
    std::vector<std::string> expected;
    // There is one voice fewer than there are dots: with 8 segments the outline has 9 dots, the
    // voices run from 1 to 8 and the closing dot adds none.
    for (int n = 1; n <= task.segmentCount(); ++n)
      expected.push_back(game::feedback::numberVoice(n));
    EXPECT_EQ(kit_.filesSince(mark), expected);
    // This is checked straight after the stroke, because the lines disappear once the character is
    // revealed.
    EXPECT_EQ(visibleLines(numeral), static_cast<size_t>(game::gameState().DotedLineNo));
    EXPECT_EQ(markers(JoinDots::kCurrentDotTag) + markers(JoinDots::kNextDotTag), 0u);
  }
}

TEST_F(DotsPlay, OnlyTheNextDotCounts) {
  JoinDots& task = open(2);
  down(dot(0));
  // Reaching a dot out of turn neither counts nor ends the stroke, so the same finger can go back
  // to the second dot and have it counted.
  slide(dot(0), dot(2));  // over the third dot, past the second
  EXPECT_EQ(task.CompleteTask(), 0);
  EXPECT_TRUE(task.isDrawing());
  slide(dot(2), dot(1));
  EXPECT_EQ(task.CompleteTask(), 1);
}

TEST_F(DotsPlay, LiftingKeepsProgressAndOnlyTheCurrentDotResumes) {
  JoinDots& task = open(3);
  down(dot(0));
  slide(dot(0), dot(1));
  slide(dot(1), dot(2));
  up(dot(2));
  ASSERT_EQ(task.CompleteTask(), 2);
  EXPECT_FALSE(task.isDrawing());
  EXPECT_TRUE(task.rubberBand()->vertices().empty());

  down(dot(0));  // not the current dot
  EXPECT_FALSE(task.isDrawing());
  // The slide ends on dot 3, which is the next one due. It still does not count, because the touch
  // did not begin on the current dot.
  slide(dot(0), dot(3));
  EXPECT_EQ(task.CompleteTask(), 2);
  up(dot(3));

  // Dot 2 is where the lifted stroke ended, so a touch there picks it up again and the next dot
  // brings the count from 2 to 3.
  down(dot(2));
  EXPECT_TRUE(task.isDrawing());
  EXPECT_EQ(markers(JoinDots::kNextDotTag), 1u);
  slide(dot(2), dot(3));
  EXPECT_EQ(task.CompleteTask(), 3);
}

TEST_F(DotsPlay, InnerOutlineOnlyOnFourAndSix) {
  for (int numeral : {1, 4, 6, 9}) {
    open(numeral);
    const bool expected = numeral == 4 || numeral == 6;
    EXPECT_EQ(!kit_.sprites("dot_shape_line_" + std::to_string(numeral) + "_0.png").empty(),
              expected)
        << "numeral " << numeral;
  }
}

TEST_F(DotsPlay, ClosedOutlineRevealsTheCharacterAndSpeaksTheNumeral) {
  JoinDots& task = open(6);
  EXPECT_EQ(game::gameState().DotedLineNo, 8);
  drawAll();
  // The mark is set after the drawing, so the counting voices are left out and only the praise and
  // the numeral's voice are looked at.
  const size_t mark = kit_.mark();
  EXPECT_EQ(task.character()->getOpacity(), 0);
  kit_.driver.advance(1.05);
  EXPECT_EQ(kit_.praiseVoicesSince(mark), 1u);
  // This brings the time since the outline closed to 2.8 s, by which the character is fully shown,
  // its lines are gone and the numeral is the last thing heard.
  kit_.driver.advance(0.75 + 1.0);
  EXPECT_EQ(task.character()->getOpacity(), 255);
  EXPECT_EQ(kit_.filesSince(mark).back(), "vocal_6.mp3");
  EXPECT_EQ(visibleLines(6), 0u);
  down(dot(0));
  EXPECT_FALSE(task.isDrawing()) << "a finished outline takes no touches";
}

// The character that takes the closed outline's place, on the design screen and on a stretched one.
class DotsOnScreen : public DotsPlay, public testing::WithParamInterface<engine::Size> {
 protected:
  // GetParam is a static member of its interface, so it can be called here while the first base is
  // still being built.
  DotsOnScreen() : DotsPlay({.size = GetParam()}) {}
};

TEST_P(DotsOnScreen, RevealedCharacterStandsOnItsOutline) {
  constexpr float kTolerance = 10;  // design points; breathing moves the box a little
  for (int numeral = 1; numeral <= 9; ++numeral) {
    SCOPED_TRACE("numeral " + std::to_string(numeral));
    JoinDots& task = open(numeral);
    // The dots' smallest and largest coordinates give the box of the outline, and its middle is
    // where the character should stand. With dots from x 300 to 500 the middle is 400, and 390 to
    // 410 is accepted.
    engine::Vec2 low = dot(0);
    engine::Vec2 high = dot(0);
    for (int i = 1; i <= task.segmentCount(); ++i) {
      low = {std::min(low.x, dot(i).x), std::min(low.y, dot(i).y)};
      high = {std::max(high.x, dot(i).x), std::max(high.y, dot(i).y)};
    }
    drawAll();
    kit_.driver.advance(2.4);  // fading in, not yet flipping
    // A flip would move the character's box, so the idle animation is confirmed before its centre
    // is measured.
    ASSERT_EQ(task.character()->getCurrentAnimationName(), std::to_string(numeral) + "_close_eye");
    const engine::Vec2 character = kit_.driver.designCentre(*task.character());
    EXPECT_NEAR(character.x, (low.x + high.x) / 2, kTolerance);
    EXPECT_NEAR(character.y, (low.y + high.y) / 2, kTolerance);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, DotsOnScreen,
                         testing::Values(engine::Size{1024, 768}, engine::Size{1136, 640}),
                         [](const testing::TestParamInfo<engine::Size>& info) {
                           // Test names may hold only letters, digits and underscores. The casts
                           // to int drop the decimal point that to_string would write for a float,
                           // giving 1024x768.
                           return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                  std::to_string(static_cast<int>(info.param.height));
                         });

// Entries from the picker (SelectedPicture and LevelCount 0, Count_no kept), played through nine
// tasks and the level-complete pop-up's rebuild (which turns a 9 back to 0).
struct Entry {
  int Count_no;
  std::vector<int> levelEnds;  // numerals after which the pop-up follows
  int CountNoAtEnd;
};

TEST_F(DotsPlay, LevelsThroughTheRoute) {
  // Count_no moves the end of the first level: from 0 the pop-up follows numeral 5, from 1 it
  // already follows numeral 4. Both entries end their second level at 9.
  const Entry entries[] = {{0, {5, 9}, 0}, {1, {4, 9}, 1}};
  for (const Entry& entry : entries) {
    SCOPED_TRACE("entering with Count_no " + std::to_string(entry.Count_no));
    game::GameState& state = game::gameState();
    state.SelectedPicture = 0;
    state.LevelCount = 0;
    state.Count_no = entry.Count_no;
    game::ScreenManager::openActivity(6);
    kit_.driver.advance(1.0);
    std::vector<int> numerals;
    std::vector<int> levelEnds;
    for (int task = 0; task < 9; ++task) {
      // The route puts up a new screen for every task, so the pointer used by drawAll has to be
      // fetched again each time round.
      task_ = kit_.running<JoinDots>();
      ASSERT_NE(task_, nullptr) << "task " << task;
      // The scene has already added its one, so the stored value is now the numeral on show.
      const int numeral = state.SelectedPicture;
      numerals.push_back(numeral);
      drawAll();
      // Long enough for the finished task to run its reveal and move on by itself, either to the
      // next task or to the pop-up.
      kit_.driver.advance(9.5);
      if (kit_.driver.find({.className = "RingAlertExtra"}) == nullptr) continue;
      levelEnds.push_back(numeral);
      // The test does the pop-up's rebuild itself. After numeral 9 the value goes back to 0 and
      // the scene raises it to 1, which is why a task for numeral 1 is running when the loop ends.
      if (state.SelectedPicture == 9) state.SelectedPicture = 0;
      game::ScreenManager::openActivity(6);
      kit_.driver.advance(1.0);
    }
    EXPECT_EQ(numerals, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(levelEnds, entry.levelEnds);
    ASSERT_NE(kit_.running<JoinDots>(), nullptr);
    EXPECT_EQ(state.SelectedPicture, 1);
    EXPECT_EQ(state.Count_no, entry.CountNoAtEnd);
  }
}

}  // namespace
