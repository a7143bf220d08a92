#pragma once
// What the child has learnt, number by number: how often each number's question came up (met),
// how often the first answer to it was right, and in which activities it came up. Fed only by the
// answers the activities report (game/shell/Answers.h); only the first answer to a question
// counts, later tries at the same question change nothing.
//
// Kept in the settings store, one text key per number ("progress%d" = "met,right,activities",
// activities a bit per ActivityId), so each answer is one atomic replacement of the settings file:
// a kill at any moment loses at most the answer being written. Nothing of it leaves the device.
// Main thread only.
#include <string>

#include "game/shell/Answers.h"

namespace game::grownups {

inline constexpr int kHighestNumber = 10;

struct NumberProgress {
  int met = 0;
  int rightFirstTime = 0;
  unsigned activities = 0;  // bit (1 << ActivityId)

  bool metIn(ActivityId activity) const {
    return (activities >> static_cast<unsigned>(activity)) & 1u;
  }
};

// How sure the child is of a number, for the colour of its bar.
enum class Security {
  NotMet,    // never asked
  Learning,  // fewer than half right the first time
  Growing,   // at least half, or too few questions to tell
  Secure,    // at least 4 of 5 right the first time, over at least 5 questions
};

class ProgressRecord : public AnswerListener {
 public:
  // Listens to the activities' answers from now on (once, however often it is called).
  static void install();

  void onAnswer(const Answer& answer) override;

  // Stored progress of number (1..10); unknown numbers and unreadable entries read as nothing.
  static NumberProgress of(int number);
  static Security securityOf(const NumberProgress& progress);
  // Forgets every number's progress and the time played.
  static void forget();

  // "progress%d"
  static std::string key(int number);
  static std::string encode(const NumberProgress& progress);
  // False (and nothing) for a text that is not three non-negative integers "a,b,c" with b <= a.
  static bool decode(const std::string& text, NumberProgress* progress);
};

}  // namespace game::grownups
