#pragma once
// What the child has learnt, number by number: how often each number's question came up (met),
// how many of those could have been answered wrongly (asked: practice is met but not asked), how
// often the first answer to those was right, and in which activities the number came up. Fed
// only by the answers the activities report (game/shell/Answers.h); only the first answer to a
// question counts, later tries at the same question change nothing.
//
// Kept in the settings store, one text key per number ("progress%d" =
// "met,right,activities,asked", activities a bit per ActivityId), so each answer is one atomic
// replacement of the settings file: a kill at any moment loses at most the answer being written.
// Entries written before practice was told apart have three fields and read as asked = met.
// Nothing of it leaves the device.
// Main thread only.
#include <string>

#include "game/shell/Answers.h"

namespace game::grownups {

struct NumberProgress {
  int met = 0;
  int rightFirstTime = 0;   // of asked
  unsigned activities = 0;  // bit (1 << ActivityId)
  int asked = 0;            // met where the answer could have been wrong

  bool metIn(ActivityId activity) const {
    return (activities >> static_cast<unsigned>(activity)) & 1u;
  }
};

// How sure the child is of a number, for the colour of its bar. Only asked questions count.
enum class Security {
  NotMet,    // never met
  Learning,  // fewer than half right the first time
  Growing,   // at least half, or too few questions to tell (practice only, or under five)
  Secure,    // at least 4 of 5 right the first time, over at least 5 questions
};
inline constexpr int kSecureQuestions = 5;

class ProgressRecord : public AnswerListener {
 public:
  // Listens to the activities' answers from now on (once, however often it is called).
  static void install();

  void onAnswer(const Answer& answer) override;

  // Stored progress of number (1..10); unknown numbers and unreadable entries read as nothing.
  static NumberProgress of(int number);
  static Security securityOf(const NumberProgress& progress);
  // "not met", "learning", "growing", "secure".
  static const char* securityWords(Security security);
  // Forgets every number's progress and the time played of the child playing.
  static void forget();

  // "progress%d" of the child playing (game/shell/Children.h)
  static std::string key(int number);
  static std::string encode(const NumberProgress& progress);
  // False (and nothing) for a text that is not four non-negative integers "met,right,activities,
  // asked" with right <= asked <= met, or three (an older entry: asked = met) with right <= met.
  static bool decode(const std::string& text, NumberProgress* progress);
};

}  // namespace game::grownups
