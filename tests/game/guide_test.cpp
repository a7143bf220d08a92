// The guide in every activity, played by touch: the instruction for a child who does not start or
// answers wrong twice in a row, the pointing hand after every third wrong answer, nothing for a
// child who plays on, never a voice over another, and nothing at all with the switch or the sound
// off.
#include "game/framework/Guide.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "counting_PlayKit.h"
#include "difference_Kit.h"
#include "engine/director/Director.h"
#include "game/framework/ActivityScene.h"
#include "game/framework/HintHand.h"
#include "game/games/CompletePattern.h"
#include "game/games/JoinDots.h"
#include "game/games/MakeCountPair.h"
#include "game/games/NumberCounting.h"
#include "game/screens/LevelSelect.h"
#include "game/shell/GameState.h"
#include "game/shell/GrownUpSettings.h"
#include "game/shell/SettingKeys.h"
#include "game/shell/StoredSettings.h"
#include "match_Kit.h"

namespace {

using driver::GameDriver;
using game::Guide;
using testing_game::PlayKit;

// The loops below sample the screen once per frame of this length, so a hand that appears is
// noticed in the frame that brings it.
constexpr double kFrame = GameDriver::kFrameSeconds;

// A hint that is a tap rather than a drag has the same point in both fields.
struct Move {
  engine::Vec2 from;
  engine::Vec2 to;
};

// One activity as a test plays it: how it opens, a wrong and a right answer by touch, and where
// its hint should point now (design coordinates, found from the screen, not from the guide).
class Play {
 public:
  // Plays are held and destroyed through std::unique_ptr<Play>, which needs the destructor to be
  // virtual.
  virtual ~Play() = default;
  virtual int levelNumber() const = 0;
  // Comes before the calls below: the implementations keep the returned screen as a plain pointer,
  // null until now, and read answers and positions from it. The pointer is not owned.
  virtual game::ActivityScene* open(PlayKit& kit) = 0;
  // Leaves the answer's own feedback running (the hint comes kHintDelaySeconds after it).
  virtual void answerWrong(PlayKit& kit) = 0;
  virtual void answerRight(PlayKit& kit) = 0;
  // Works from the state of the screen at the moment of the call, so where pieces drift it has to
  // be asked for when the hand is looked at, not earlier.
  virtual Move expectedHint(PlayKit& kit) = 0;
  // Makes the move the hint shows, as a child would copy it: whether it answered the task.
  virtual bool follow(PlayKit& kit, const Move& move) = 0;
  // How far a hint's start may be from the expected one (pieces that drift move on meanwhile).
  virtual float tolerance() const { return 3; }
};

engine::Vec2 designOf(PlayKit& kit, engine::Vec2 scene) { return kit.driver.toDesign(scene); }

// Down on from, over steps frames to to, up there.
void stroke(PlayKit& kit, engine::Vec2 from, engine::Vec2 to, bool lift = true) {
  // With the lift this takes ten frames: one after the touch down, eight moves and one after the
  // touch up. The cast keeps the fraction from being an integer division, so step 4 is halfway and
  // step 8 lands exactly on the end point.
  kit.driver.touchDown(from);
  kit.driver.advance(kFrame);
  constexpr int kSteps = 8;
  for (int step = 1; step <= kSteps; ++step) {
    kit.driver.touchMove(from.lerp(to, static_cast<float>(step) / kSteps));
    kit.driver.advance(kFrame);
  }
  // Without the lift the finger stays down, so the caller can see what the drag alone has
  // achieved.
  if (!lift) return;
  kit.driver.touchUp(to);
  kit.driver.advance(kFrame);
}

class CountingPlay : public Play {
 public:
  int levelNumber() const override { return 3; }
  game::ActivityScene* open(PlayKit& kit) override {
    screen_ = kit.open<game::NumberCounting>(5);
    kit.driver.advance(2.1);  // the characters are awake
    return screen_;
  }
  // Compares two truth values: with five flowers, right = true gives the board tagged 5 and right
  // = false the first board with any other tag.
  engine::Sprite& board(PlayKit& kit, bool right) {
    for (engine::Sprite* board : kit.sprites("count_board.png")) {
      if ((board->getTag() == screen_->flowerCount()) == right) return *board;
    }
    // The result is a reference, so there is no null to hand back when no board fits.
    throw std::runtime_error("no such board");
  }
  void answerWrong(PlayKit& kit) override {
    kit.tapNode(board(kit, false));
    kit.driver.advance(0.5);
  }
  void answerRight(PlayKit& kit) override { kit.tapNode(board(kit, true)); }
  Move expectedHint(PlayKit& kit) override {
    const engine::Vec2 at = designOf(kit, board(kit, true).getPosition());
    return {at, at};
  }
  // The answered opacity is set on the right board alone here as proof: it is looked up again by
  // the flower count, so a tap that landed on another board returns false.
  bool follow(PlayKit& kit, const Move& move) override {
    kit.driver.tap(move.to);
    return board(kit, true).getOpacity() == game::NumberCounting::kAnsweredOpacity;
  }

 private:
  game::NumberCounting* screen_ = nullptr;
};

class PairPlay : public Play {
 public:
  explicit PairPlay(bool firstTaskHand = false) : firstTaskHand_(firstTaskHand) {}
  int levelNumber() const override { return 5; }
  game::ActivityScene* open(PlayKit& kit) override {
    // The flag has to be set before the screen is opened on the next line; true keeps the
    // activity's own first task hand away, so the hand in the common tests is the guide's.
    game::gameState().isOnlyOnce = !firstTaskHand_;
    screen_ = kit.open<game::MakeCountPair>(11);
    auto* screen = screen_;
    kit.driver.advance(1.5);
    // Not the first character, since the hint follows the one carried; not the 10, whose 1 widens
    // where a finger takes it.
    const std::vector<engine::SkeletonNode*> figures = PlayKit::skeletonsOn(*screen);
    // Skips the first character and then takes the first that is not a ten. The result is
    // dereferenced at once, so the seed used above must deal such a character.
    figure_ = *std::find_if(figures.begin() + 1, figures.end(), [](engine::SkeletonNode* f) {
      return f->getTag() != game::NumberCharacter::kTen;
    });
    return screen;
  }
  // A character and its board carry the same tag. The wrong board is chosen by horizontal
  // distance: with the right one at x 500 and others at 200 and 700, the distances are 300 and 200
  // and the board at 200 is taken.
  engine::Sprite& target(PlayKit& kit, bool right) {
    engine::Sprite* own = nullptr;
    for (engine::Sprite* t : kit.sprites("detectDiff.png"))
      if (t->getTag() == figure_->getTag()) own = t;
    if (right) return *own;
    // The wrong board farthest from the right one, so the way there passes no pair.
    engine::Sprite* farthest = nullptr;
    for (engine::Sprite* t : kit.sprites("detectDiff.png")) {
      const float d = std::abs(t->getPositionX() - own->getPositionX());
      if (t != own && (!farthest || d > std::abs(farthest->getPositionX() - own->getPositionX())))
        farthest = t;
    }
    return *farthest;
  }
  void answerWrong(PlayKit& kit) override {
    const engine::Vec2 to = kit.driver.designCentre(target(kit, false));
    stroke(kit, kit.driver.designCentre(*figure_), to);
    // The wait matters when wrong answers follow each other, since the next stroke starts from
    // wherever the character stands then.
    kit.driver.advance(0.6);  // home again
  }
  void answerRight(PlayKit& kit) override {
    stroke(kit, kit.driver.designCentre(*figure_), kit.driver.designCentre(target(kit, true)));
  }
  Move expectedHint(PlayKit& kit) override {
    // The board's empty numeral: the board's child "pair_shadow<count>.png".
    const std::string numeral = "pair_shadow" + std::to_string(figure_->getTag()) + ".png";
    return {kit.driver.designCentre(*figure_),
            kit.driver.designCentre(*kit.sprites(numeral).at(0))};
  }
  bool follow(PlayKit& kit, const Move& move) override {
    stroke(kit, move.from, move.to, false);  // a pair is made under the finger
    // The count covers the whole screen, so this holds for the first pair made on it and no later
    // one.
    return screen_->matchedCount() == 1;
  }

 private:
  bool firstTaskHand_;
  game::MakeCountPair* screen_ = nullptr;
  engine::SkeletonNode* figure_ = nullptr;
};

class PatternPlay : public Play {
 public:
  int levelNumber() const override { return 4; }
  float tolerance() const override { return 8; }
  game::ActivityScene* open(PlayKit& kit) override {
    screen_ = kit.open<game::CompletePattern>(11);
    return screen_;
  }
  // The first character tagged tag that is well on the screen, waited for.
  engine::SkeletonNode& coming(PlayKit& kit, int tag) {
    // Looks before it advances, so a character already in view costs no time; otherwise it gives
    // up after 60 * 30 = 1800 frames. The window from 150 to 850 keeps the character clear of the
    // sides while the following stroke picks it up.
    for (int frame = 0; frame < 60 * 30; ++frame) {
      for (const game::NumberCharacter& c : screen_->floatingNumbers()) {
        const float x = kit.designPosition(*c.body()).x;
        if (c.body()->getTag() == tag && x > 150 && x < 850) return *c.body();
      }
      kit.driver.advance(kFrame);
    }
    throw std::runtime_error("no character tagged " + std::to_string(tag));
  }
  // A tag of 0 asks for any open gap. A gap counts as open while its sprite is fully opaque and
  // its tag is not kNoGap; null means that none is left.
  engine::Sprite* openGap(PlayKit& kit, int tag = 0) {
    for (engine::Sprite* t : kit.sprites("detectDiff.png")) {
      if (t->getTag() != game::CompletePattern::kNoGap && t->getOpacity() == 255 &&
          (tag == 0 || t->getTag() == tag))
        return t;
    }
    return nullptr;
  }
  void answerWrong(PlayKit& kit) override {
    // The wait for the character comes first because it lets time pass; the two centres are read
    // only afterwards, when the stroke is about to start.
    engine::SkeletonNode& wrong = coming(kit, game::CompletePattern::kWrongTag);
    stroke(kit, kit.driver.designCentre(wrong), kit.driver.designCentre(*openGap(kit)));
    kit.driver.advance(0.3);
  }
  void answerRight(PlayKit& kit) override {
    const int number = openGap(kit)->getTag();
    // Waiting for the right character may take many frames, so its gap is looked up again by
    // number for the stroke instead of being kept from before.
    engine::SkeletonNode& right = coming(kit, number);
    stroke(kit, kit.driver.designCentre(right), kit.driver.designCentre(*openGap(kit, number)));
  }
  Move expectedHint(PlayKit& kit) override {
    // Takes the first character in the list's order that is on the 1024 wide screen and whose
    // number still has an open gap. With no such character the hint is expected on the first open
    // gap itself, with no drag.
    for (const game::NumberCharacter& c : screen_->floatingNumbers()) {
      const engine::Vec2 at = kit.designPosition(*c.body());
      engine::Sprite* gap = openGap(kit, c.body()->getTag());
      if (gap && at.x >= 0 && at.x <= 1024 && c.body()->getTag() != game::CompletePattern::kUsed)
        return {kit.driver.designCentre(*c.body()), kit.driver.designCentre(*gap)};
    }
    const engine::Vec2 gap = kit.driver.designCentre(*openGap(kit));
    return {gap, gap};
  }
  // The character drifts on while the hand moves: take the one shown where it is now.
  bool follow(PlayKit& kit, const Move& move) override {
    // Picks the usable character nearest to the hint's start. If the hand began at x 400 and the
    // characters are now at 430 and 600 on the same height, the distances are 30 and 200, and the
    // one at 430 is dragged. Wrong and used characters are left out, as neither could fill the
    // gap.
    const game::NumberCharacter* shown = nullptr;
    for (const game::NumberCharacter& c : screen_->floatingNumbers()) {
      const auto distance = [&](const game::NumberCharacter& each) {
        return kit.driver.designCentre(*each.body()).distance(move.from);
      };
      if (c.body()->getTag() != game::CompletePattern::kWrongTag &&
          c.body()->getTag() != game::CompletePattern::kUsed &&
          (!shown || distance(c) < distance(*shown)))
        shown = &c;
    }
    if (!shown) return false;
    stroke(kit, kit.driver.designCentre(*shown->body()), move.to,
           false);  // it fills under the finger
    return screen_->filledCount() == 1;
  }

 private:
  game::CompletePattern* screen_ = nullptr;
};

class DotsPlay : public Play {
 public:
  int levelNumber() const override { return 6; }
  game::ActivityScene* open(PlayKit& kit) override {
    screen_ = kit.open<game::JoinDots>(1);
    return screen_;
  }
  // Dots come in scene coordinates, while the driver's touches take design coordinates.
  engine::Vec2 dot(PlayKit& kit, int i) { return designOf(kit, screen_->dotPoint(i)); }
  void answerWrong(PlayKit& kit) override {
    // The lower corner farther from the dot to start from.
    const engine::Vec2 start = dot(kit, screen_->CompleteTask());
    // The distance keeps the tap off the dot to start from. With that dot at (300, 400), the left
    // corner is about 292 away and the right one about 622, so the right corner is tapped.
    const engine::Vec2 left{150, 150};
    const engine::Vec2 right{870, 150};
    kit.driver.tap(start.distance(left) > start.distance(right) ? left : right);
    kit.driver.advance(0.5);
  }
  // Joins the first two dots, so it is a right answer only while no line has been drawn yet.
  void answerRight(PlayKit& kit) override { stroke(kit, dot(kit, 0), dot(kit, 1)); }
  // The screen's CompleteTask() serves as the index of the dot the next line leaves from; the line
  // ends at the dot after it.
  Move expectedHint(PlayKit& kit) override {
    return {dot(kit, screen_->CompleteTask()), dot(kit, screen_->CompleteTask() + 1)};
  }
  bool follow(PlayKit& kit, const Move& move) override {
    stroke(kit, move.from, move.to);
    return screen_->CompleteTask() == 1;
  }

 private:
  game::JoinDots* screen_ = nullptr;
};

class MatchPlay : public Play {
 public:
  int levelNumber() const override { return 1; }
  game::ActivityScene* open(PlayKit& kit) override {
    // Four cards on seed 3. Cards 0 and 1 are a pair, and so are 2 and 3, which the wrong and
    // right answers below rely on.
    screen_ = testing_game::openBoard(kit, 4, 3);
    return screen_;
  }
  void answerWrong(PlayKit& kit) override {
    // Guards the seed: if both pairs had the same face, opening cards 0 and 2 would be a match and
    // not a wrong answer.
    EXPECT_NE(screen_->card(0)->getTag(), screen_->card(2)->getTag());
    testing_game::tapCard(kit, *screen_, 0);
    testing_game::tapCard(kit, *screen_, 2);
    // The second tapCard has already waited out the turn, 0.3 s plus 0.05; with these 0.4 s that
    // makes 0.75 s, past the 0.6 s a wrong pair stays up, so the board takes touches again.
    kit.driver.advance(0.4);
  }
  void answerRight(PlayKit& kit) override {
    testing_game::tapCard(kit, *screen_, 0);
    testing_game::tapCard(kit, *screen_, 1);
  }
  Move expectedHint(PlayKit& kit) override {
    return {kit.designPosition(*screen_->card(0)), kit.designPosition(*screen_->card(1))};
  }
  bool follow(PlayKit& kit, const Move& move) override {
    for (const engine::Vec2 at : {move.from, move.to}) {
      kit.driver.tap(at);
      // Touch is off while a card turns, so without this wait the second tap would be lost and the
      // pair never made.
      kit.driver.advance(game::MatchCard::kTurnSeconds + 0.05);
    }
    return screen_->card(0)->getTag() == game::MatchCard::kMatched;
  }

 private:
  game::MatchCard* screen_ = nullptr;
};

class DifferencePlay : public Play {
 public:
  int levelNumber() const override { return 2; }
  game::ActivityScene* open(PlayKit& kit) override {
    screen_ = kit.open<game::FindDifference>(1);
    return screen_;
  }
  // A point of the left picture as far from every spot as the grid allows.
  engine::Vec2 miss() const {
    engine::Vec2 best;
    float bestDistance = -1;
    for (float x = 60; x <= 460; x += 20) {
      for (float y = 60; y <= 600; y += 20) {
        float nearest = std::numeric_limits<float>::max();
        for (const game::DifferenceSpot& spot : game::differenceSpots(screen_->pair())) {
          nearest = std::min({nearest, spot.left.distance({x, y}),
                              (spot.right - engine::Vec2{510, 0}).distance({x, y})});
        }
        // Starting from -1 lets the first point in whatever its score; on a tie the earlier point
        // stays.
        if (nearest > bestDistance) bestDistance = nearest, best = {x, y};
      }
    }
    return best;
  }
  void answerWrong(PlayKit& kit) override {
    kit.driver.tap(miss());
    kit.driver.advance(0.5);
  }
  void answerRight(PlayKit& kit) override {
    kit.driver.tap(testing_game::spotOf(screen_->pair(), 1, true));
  }
  Move expectedHint(PlayKit&) override {
    const engine::Vec2 spot = testing_game::spotOf(screen_->pair(), 1, false);
    return {spot, spot};
  }
  bool follow(PlayKit& kit, const Move& move) override {
    kit.driver.tap(move.to);
    return screen_->foundCount() == 1;
  }

 private:
  game::FindDifference* screen_ = nullptr;
};

// Holds a factory and not a Play, because the table is constant and shared by the tests, while a
// Play carries the screen of one run.
struct Activity {
  const char* name;
  std::function<std::unique_ptr<Play>()> make;
};

// GoogleTest finds this by argument lookup and prints the name in its messages in place of the raw
// bytes of the struct.
void PrintTo(const Activity& activity, std::ostream* out) { *out << activity.name; }

template <class P>
Activity activity(const char* name) {
  return {name, [] { return std::make_unique<P>(); }};
}

// The names end up in the test names, so they have to be unique and made of letters, digits or
// underscores.
const Activity kActivities[] = {
    activity<MatchPlay>("MemoryMatch"),       activity<DifferencePlay>("FindTheDifference"),
    activity<CountingPlay>("NumberCounting"), activity<PatternPlay>("CompleteThePattern"),
    activity<PairPlay>("CountAndPair"),       activity<DotsPlay>("JoinTheDots"),
};

// The hint's hand, a child of an activity layer, or null.
engine::Sprite* hintHand(PlayKit& kit) {
  // The hand changes its picture when it presses, so both are searched. The parent's type tells
  // the guide's hand from another sprite with the same picture that hangs elsewhere in the scene.
  for (const char* picture : {game::hint_hand::kPicture, game::hint_hand::kPressedPicture}) {
    for (engine::Sprite* s : kit.sprites(picture))
      if (dynamic_cast<game::ActivityScene*>(s->getParent())) return s;
  }
  return nullptr;
}

using testing_game::Clip;
using testing_game::clipsHeard;

// SetUp builds the Play and looks up its instruction, but the screen exists only after open(),
// which a test calls first, directly on the shared kit. The helpers then read the kit's record of
// sounds and its sprites.
class GuideInEveryActivity : public testing::TestWithParam<Activity> {
 protected:
  void SetUp() override {
    play_ = GetParam().make();
    instruction_ = game::ActivityScene::instructionVoice(play_->levelNumber());
  }
  game::ActivityScene& open() {
    screen_ = play_->open(*kit_);
    EXPECT_NE(screen_, nullptr);
    return *screen_;
  }
  // Start times are on the driver's clock, so they can be compared with driver.now().
  std::vector<double> instructionTimes() {
    std::vector<double> times;
    for (const Clip& clip : clipsHeard(*kit_))
      if (clip.file == instruction_) times.push_back(clip.start);
    return times;
  }
  // No instruction overlaps any other effect.
  void expectAlone() {
    // Clips are half-open intervals: an instruction over [10, 12) may be followed by a sound
    // starting at 12, but one starting at 11.5 fails. It judges what has been heard so far, hence
    // its place at the end of a test.
    const std::vector<Clip> clips = clipsHeard(*kit_);
    for (const Clip& a : clips) {
      if (a.file != instruction_) continue;
      for (const Clip& b : clips) {
        // Skips the clip itself by address and not by file name, so two instructions are still
        // checked against each other.
        if (&a == &b) continue;
        EXPECT_FALSE(b.start < a.end && a.start < b.end)
            << a.file << " [" << a.start << ", " << a.end << ") and " << b.file << " [" << b.start
            << ", " << b.end << ")";
      }
    }
  }
  engine::Sprite* hand() { return hintHand(*kit_); }
  // Returns in the first frame that has the hand, before it has moved on, so callers can read its
  // starting point. Null means that the time ran out.
  engine::Sprite* waitForHand(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) {
      if (engine::Sprite* h = hand()) return h;
      kit_->driver.advance(kFrame);
    }
    return hand();
  }
  void wrongTimes(int n) {
    for (int i = 0; i < n; ++i) play_->answerWrong(*kit_);
  }

  // Tests that play twice drop it first: one driver at a time.
  std::unique_ptr<PlayKit> kit_ = std::make_unique<PlayKit>();
  std::unique_ptr<Play> play_;
  std::string instruction_;
  game::ActivityScene* screen_ = nullptr;
};

TEST_P(GuideInEveryActivity,
       AnIdleStartHearsTheInstructionAfterEightQuietSecondsAndOnceMoreAtMost) {
  // Taken before open(), because some activities let time pass while opening and the quiet time is
  // measured from the start.
  const double opened = kit_->driver.now();
  open();
  const double start = kit_->driver.now();
  // Stops 0.3 s short of the limit. With 8 s of quiet and an opening that took 2.1 s, this
  // advances 8 - 0.3 - 2.1 = 5.6 s.
  kit_->driver.advance(Guide::kIdleSeconds - 0.3 - (start - opened));
  EXPECT_TRUE(instructionTimes().empty());
  // Long enough for several more quiet spells of 8 s, so exactly two instructions shows that there
  // is a cap and not merely a slow repeat.
  kit_->driver.advance(40);
  const std::vector<double> times = instructionTimes();
  ASSERT_EQ(times.size(), 2u);
  EXPECT_NEAR(times[0] - opened, Guide::kIdleSeconds, 0.1);
  EXPECT_GE(times[1] - times[0], Guide::kIdleSeconds);
  expectAlone();
}

TEST_P(GuideInEveryActivity, TwoWrongAnswersInARowBringTheInstructionAfterTheReproach) {
  open();
  play_->answerWrong(*kit_);
  // Room for an instruction to follow the first mistake, which must not happen.
  kit_->driver.advance(3);
  EXPECT_TRUE(instructionTimes().empty());
  play_->answerWrong(*kit_);
  kit_->driver.advance(4);
  EXPECT_EQ(instructionTimes().size(), 1u);
  // The guide's own count has to agree with the sounds that were really played.
  EXPECT_EQ(screen_->guide().instructionsSpoken(), 1);
  expectAlone();
}

TEST_P(GuideInEveryActivity, TheThirdWrongAnswerShowsTheHandOnTheRightMoveOnceAndThenItGoes) {
  open();
  wrongTimes(2);
  EXPECT_EQ(hand(), nullptr);
  wrongTimes(1);
  engine::Sprite* shown = waitForHand(3);
  ASSERT_NE(shown, nullptr);
  // Asked for in the frame the hand appears; a drifting character would otherwise have left the
  // place the hand started from.
  const Move expected = play_->expectedHint(*kit_);
  EXPECT_LT(designOf(*kit_, shown->getPosition()).distance(expected.from), play_->tolerance());
  // Ends 0.1 s after the hand has arrived, while it is pressing, so its position is the end of the
  // move.
  kit_->driver.advance(game::hint_hand::kFadeSeconds + game::hint_hand::kHoldSeconds +
                       game::hint_hand::kMoveSeconds + 0.1);
  // Confirms that the sprite is still on the screen before the old pointer is used again.
  ASSERT_EQ(hand(), shown);
  EXPECT_LT(designOf(*kit_, shown->getPosition()).distance(expected.to), play_->tolerance());
  kit_->driver.advance(game::hint_hand::kPressSeconds + game::hint_hand::kFadeSeconds + 0.1);
  EXPECT_EQ(hand(), nullptr);
  EXPECT_EQ(screen_->guide().hintsShown(), 1);
  expectAlone();
}

TEST_P(GuideInEveryActivity, TheMoveTheHandShowsIsARightAnswer) {
  open();
  wrongTimes(3);
  engine::Sprite* shown = waitForHand(3);
  ASSERT_NE(shown, nullptr);
  // Both ends of the move are read from the hand itself, not from expectedHint(), so the touch
  // that follows proves that the hand's own path answers the task.
  const engine::Vec2 from = designOf(*kit_, shown->getPosition());
  kit_->driver.advance(game::hint_hand::kFadeSeconds + game::hint_hand::kHoldSeconds +
                       game::hint_hand::kMoveSeconds + 0.1);
  EXPECT_TRUE(play_->follow(*kit_, {from, designOf(*kit_, shown->getPosition())}));
}

// The same quick right answer with the guide on and off: the same sounds at the same times.
TEST_P(GuideInEveryActivity, AQuickRightAnswerHearsAndSeesNothingNew) {
  kit_.reset();
  // Each run gets its own kit and Play on the same seed, leaving the switch as the one difference
  // between them.
  auto playQuickly = [this](bool guideOn) {
    PlayKit kit;
    game::grownups::setGuide(guideOn);
    std::unique_ptr<Play> play = GetParam().make();
    play->open(kit);
    play->answerRight(kit);
    // Ends a second before the idle limit, as a child quiet for longer would rightly hear the
    // instruction.
    for (double t = 0; t < Guide::kIdleSeconds - 1; t += kFrame) {
      kit.driver.advance(kFrame);
      EXPECT_EQ(hintHand(kit), nullptr);
    }
    std::vector<std::string> heard;
    // Time and file are joined in one string, so comparing the two lists checks the moment, the
    // order and the choice of sounds together.
    for (const testing_game::Heard& h : kit.heardSince(0))
      heard.push_back(std::to_string(h.time) + " " + h.file);
    return heard;
  };
  const std::vector<std::string> on = playQuickly(true);
  EXPECT_EQ(on, playQuickly(false));
  // The entries begin with their time, hence the match on the end of the string.
  EXPECT_EQ(std::count_if(on.begin(), on.end(),
                          [this](const std::string& h) { return h.ends_with(instruction_); }),
            0);
}

struct Switch {
  const char* name;
  bool guide;
  bool sound;
  bool hint;  // the hand still shows (it says nothing)
};

TEST_P(GuideInEveryActivity, TheSwitchOffBringsNothingAndTheVoicesOffNoVoice) {
  kit_.reset();
  for (const Switch& s :
       {Switch{"guide off", false, true, false}, Switch{"voices off", true, false, true}}) {
    SCOPED_TRACE(s.name);
    PlayKit kit;
    // The settings are changed after the kit is made and before the activity opens, so they hold
    // from its first frame.
    game::grownups::setGuide(s.guide);
    game::grownups::setVoices(s.sound);
    std::unique_ptr<Play> play = GetParam().make();
    game::ActivityScene* screen = play->open(kit);
    // With 8 s of quiet this is 20 s, well past the point where an idle child would hear the
    // instruction; the three wrong answers then try the other way to bring it.
    kit.driver.advance(2 * Guide::kIdleSeconds + 4);
    for (int i = 0; i < 3; ++i) play->answerWrong(kit);
    kit.driver.advance(4);
    EXPECT_EQ(screen->guide().instructionsSpoken(), 0);
    // The hand makes no sound, so with the voices off it must still come, once.
    EXPECT_EQ(screen->guide().hintsShown(), s.hint ? 1 : 0);
    for (const testing_game::Heard& h : kit.heardSince(0)) EXPECT_NE(h.file, instruction_);
  }
}

INSTANTIATE_TEST_SUITE_P(Activities, GuideInEveryActivity, testing::ValuesIn(kActivities),
                         [](const testing::TestParamInfo<Activity>& info) {
                           return std::string(info.param.name);
                         });

// Counts visible hands whoever their parent is, unlike hintHand(), so two hands at once would give
// 2.
int handsShowing(PlayKit& kit) {
  int shown = 0;
  for (const char* picture : {game::hint_hand::kPicture, game::hint_hand::kPressedPicture}) {
    for (engine::Sprite* s : kit.sprites(picture)) shown += s->isVisible() ? 1 : 0;
  }
  return shown;
}

TEST(GuideHint, CountAndPairsFirstTaskHandMakesWayForTheHint) {
  PlayKit kit;
  PairPlay play(true);
  play.open(kit);
  ASSERT_EQ(handsShowing(kit), 1);
  for (int i = 0; i < 3; ++i) play.answerWrong(kit);
  kit.driver.advance(Guide::kHintDelaySeconds + game::hint_hand::kFadeSeconds);
  ASSERT_NE(hintHand(kit), nullptr);
  // The guide's hand has come and the count is still 1, so the activity's own hand has gone out of
  // sight.
  EXPECT_EQ(handsShowing(kit), 1);
}

TEST(GuideHint, InThePatternTheHandRidesOnTheDriftingCharacterUntilItSetsOff) {
  PlayKit kit;
  PatternPlay play;
  play.open(kit);
  for (int i = 0; i < 3; ++i) play.answerWrong(kit);
  engine::Sprite* hand = nullptr;
  for (double t = 0; t < 3 && !hand; t += kFrame) {
    kit.driver.advance(kFrame);
    hand = hintHand(kit);
  }
  ASSERT_NE(hand, nullptr);
  const Move shown = play.expectedHint(kit);
  // One frame short of the moment the hand sets off, so it should still be on the character.
  kit.driver.advance(game::hint_hand::kFadeSeconds + game::hint_hand::kHoldSeconds - kFrame);
  const Move later = play.expectedHint(kit);
  // Keeps the next check meaningful: with more than 50 of drift, a hand left at its first place
  // could not pass a tolerance of 8.
  EXPECT_GT(shown.from.distance(later.from), 50);  // the character has drifted on
  EXPECT_LT(designOf(kit, hand->getPosition()).distance(later.from), play.tolerance());
}

struct Interruption {
  const char* name;
  std::function<void(PlayKit&)> act;
};

// What stops the instruction: an answer, leaving, the voices going off; a touch that answers
// nothing lets it finish.
TEST(GuideInstruction, StopsWhenTheChildAnswersLeavesOrTurnsTheVoicesOffButNotAtATouchOnNothing) {
  const struct {
    Interruption interruption;
    bool stops;
  } cases[] = {
      {{"an answer",
        [](PlayKit& kit) {
          auto* counting = kit.running<game::NumberCounting>();
          for (engine::Sprite* board : kit.sprites("count_board.png")) {
            // Returns after one tap on a wrong board; a single mistake calls for no new
            // instruction, so what is observed is the running one being cut.
            if (board->getTag() != counting->flowerCount()) return kit.tapNode(*board);
          }
        }},
       true},
      {{"leaving",
        [](PlayKit&) { game::ScreenManager::goToScene(game::LevelSelect::createScene()); }},
       true},
      {{"voices off", [](PlayKit&) { game::grownups::setVoices(false); }}, true},
      {{"a touch on nothing", [](PlayKit& kit) { kit.driver.tap(512, 600); }}, false},
  };
  for (const auto& [c, stops] : cases) {
    SCOPED_TRACE(c.name);
    PlayKit kit;
    game::NumberCounting* screen = kit.open<game::NumberCounting>(5);
    // Just 0.2 s after the instruction is due, so it is still being spoken when the interruption
    // comes.
    kit.driver.advance(Guide::kIdleSeconds + 0.2);
    ASSERT_EQ(screen->guide().instructionsSpoken(), 1);
    const std::vector<engine::Event> sounds = kit.driver.events().ofType("sound");
    // The id ties a later stop to this very sound. The assertion below makes sure that the latest
    // sound event is the instruction.
    const double id = sounds.back().number("id").value_or(0);
    ASSERT_EQ(sounds.back().text("file"), game::ActivityScene::instructionVoice(3));
    c.act(kit);
    // Two frames are all the instruction gets to fall silent.
    kit.driver.advance(2 * kFrame);
    bool stopped = false;
    for (const engine::Event& e : kit.driver.events().ofType("sound"))
      stopped |= e.text("op") == "stop" && e.number("id") == id;
    EXPECT_EQ(stopped, stops);
  }
}

// A child who keeps failing and keeps tapping: the instruction waits for the taps to pause, then
// plays to its end.
TEST(GuideInstruction, AfterWrongAnswersWaitsForAPauseInTheTouchesAndIsNotCutOff) {
  PlayKit kit;
  CountingPlay play;
  play.open(kit);
  play.answerWrong(kit);
  kit.driver.advance(1.5);
  play.answerWrong(kit);
  const auto instructions = [&kit] {
    std::vector<engine::Event> found;
    for (const engine::Event& e : kit.driver.events().ofType("sound"))
      if (e.text("file") == game::ActivityScene::instructionVoice(3)) found.push_back(e);
    return found;
  };
  double lastTouch = 0;
  // Seven taps 0.8 s apart, from 0 to 4.8 s. The gap has to stay shorter than kTouchPauseSeconds,
  // or the instruction would come between two taps.
  for (double t = 0; t < 5; t += 0.8) {
    lastTouch = kit.driver.now();
    kit.driver.tap(512, 600);  // on nothing
    kit.driver.advance(0.8);
  }
  EXPECT_TRUE(instructions().empty());
  // The last tap is then 0.8 s plus the full pause ago, so the instruction must have started.
  kit.driver.advance(Guide::kTouchPauseSeconds);
  ASSERT_EQ(instructions().size(), 1u);
  const engine::Event said = instructions().front();
  EXPECT_GE(said.time - lastTouch, Guide::kTouchPauseSeconds);
  // A touch in the middle of the instruction, which must not bring a stop for its id in the next 3
  // s.
  kit.driver.tap(512, 600);
  kit.driver.advance(3);
  for (const engine::Event& e : kit.driver.events().ofType("sound"))
    EXPECT_FALSE(e.text("op") == "stop" && e.number("id") == said.number("id"));
}

}  // namespace
