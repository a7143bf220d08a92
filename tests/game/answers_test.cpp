// The answer interface: what listeners hear, and the counting activity reporting through it (and
// the event log) when played by touch (the other activities are played in progress_play_test.cpp).
#include "game/shell/Answers.h"

#include <gtest/gtest.h>

#include <vector>

#include "counting_PlayKit.h"
#include "game/games/NumberCounting.h"

namespace {

using game::ActivityId;
using game::Answer;

struct Recorder : game::AnswerListener {
  Recorder() { game::answers::addListener(this); }
  ~Recorder() override { game::answers::removeListener(this); }
  void onAnswer(const Answer& answer) override { heard.push_back(answer); }
  std::vector<Answer> heard;
};

TEST(Answers, EveryListenerHearsEachAnswerOnceAndOutOfRangeNumbersAreRefused) {
  Recorder first;
  Recorder second;
  game::answers::addListener(&first);  // twice: still told once
  game::answers::report({.activity = ActivityId::MatchCard, .number = 10, .right = true});
  game::answers::report({.activity = ActivityId::MatchCard, .number = 0, .right = true});
  game::answers::report({.activity = ActivityId::MatchCard, .number = 11, .right = true});
  ASSERT_EQ(first.heard.size(), 1u);
  ASSERT_EQ(second.heard.size(), 1u);
  EXPECT_EQ(first.heard[0].number, 10);
  EXPECT_EQ(first.heard[0].activity, ActivityId::MatchCard);
}

TEST(Answers, AListenerThatRemovesAnotherWhileToldLeavesItUntold) {
  Recorder later;
  struct Remover : game::AnswerListener {
    game::AnswerListener* victim = nullptr;
    void onAnswer(const Answer&) override { game::answers::removeListener(victim); }
  } remover;
  remover.victim = &later;
  game::answers::removeListener(&later);
  game::answers::addListener(&remover);
  game::answers::addListener(&later);
  game::answers::report({.number = 3});
  game::answers::removeListener(&remover);
  EXPECT_TRUE(later.heard.empty());
}

TEST(Answers, CountingReportsTheAskedNumberWrongThenRightAndOnlyTheFirstAnswerIsTheFirstTry) {
  testing_game::PlayKit kit;
  // Flower count is the task's first draw, r % 10 + 1: seed 1 gives whatever it gives.
  game::NumberCounting* task = kit.open<game::NumberCounting>(1);
  ASSERT_NE(task, nullptr);
  kit.driver.advance(2.5);
  Recorder recorder;
  const std::vector<engine::Sprite*> boards = kit.sprites("count_board.png");
  kit.tapNode(*boards[2]);  // board 0 holds the answer, the others distractors
  kit.tapNode(*boards[0]);
  ASSERT_EQ(recorder.heard.size(), 2u);
  for (const Answer& answer : recorder.heard) {
    EXPECT_EQ(answer.activity, ActivityId::NumberCounting);
    EXPECT_EQ(answer.number, task->flowerCount());
  }
  EXPECT_FALSE(recorder.heard[0].right);
  EXPECT_TRUE(recorder.heard[0].firstTry);
  EXPECT_TRUE(recorder.heard[1].right);
  EXPECT_FALSE(recorder.heard[1].firstTry);
  // The event log has both, at the frames they were given.
  const std::vector<engine::Event> logged = kit.driver.events().ofType("answer");
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_EQ(logged[0].toJson().substr(logged[0].toJson().find("\"type\"")),
            "\"type\":\"answer\",\"activity\":\"NumberCounting\",\"number\":" +
                std::to_string(task->flowerCount()) +
                ",\"right\":false,\"firstTry\":true,\"practice\":false}");
  EXPECT_EQ(logged[1].flag("right"), true);
  EXPECT_LT(logged[0].time, logged[1].time);
}

}  // namespace
