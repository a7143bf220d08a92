#pragma once
// The one way an activity tells the rest of the game how the child answered. An activity calls
// ActivityScene::reportAnswer (which fills in the activity and whether it is the first try) and
// the answer goes to every listener: the progress record, spoken help. No activity writes the
// store or knows who listens.
//
// An answer is about the number a question asks for: the flower count, the board a character is
// dropped on, the gap of the pattern, the traced numeral, the face of a card pair, the count of
// differences found. Some answers cannot be wrong (finding a difference, whose wrong taps do
// nothing; tracing a numeral, which only goes on at the right dot): they are practice, which
// says the child met the number but not whether the child knows it. Main thread only.
#include "game/shell/LevelNumbers.h"

namespace game {

// The game teaches the numbers 1 to kHighestNumber.
inline constexpr int kHighestNumber = 10;

enum class ActivityId {
  NumberCounting,
  MakeCountPair,
  CompletePattern,
  JoinDots,
  MatchCard,
  FindDifference,
};
static_assert(static_cast<int>(ActivityId::FindDifference) + 1 == kActivityCount);

struct Answer {
  ActivityId activity = ActivityId::NumberCounting;
  int number = 0;  // 1..kHighestNumber
  bool right = false;
  bool firstTry = false;  // the first answer to this number's question in this task
  bool practice = false;  // could not have been wrong (right is then true)
};

class AnswerListener {
 public:
  virtual ~AnswerListener() = default;
  virtual void onAnswer(const Answer& answer) = 0;
};

namespace answers {

// Sends the answer to every listener, in the order they were added.
void report(const Answer& answer);
// Not owned; a listener removes itself before it dies. Adding one twice adds it once.
void addListener(AnswerListener* listener);
void removeListener(AnswerListener* listener);

}  // namespace answers

}  // namespace game
