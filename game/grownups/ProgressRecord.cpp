/*
 * Turns each first answer into stored counts for its number, and stored counts back into a state
 * to show. An answer is a read, change and write of one text: of() decodes the entry, onAnswer()
 * raises the counts and encode() makes the whole entry anew. No counts stay in memory between
 * calls, so the settings store is the one place they are read from or cleared in.
 */
#include "game/grownups/ProgressRecord.h"

#include <charconv>

#include "engine/base/Log.h"
#include "game/grownups/PlayTime.h"
#include "game/shell/Children.h"
#include "game/shell/StoredSettings.h"

namespace game::grownups {

namespace {

bool readNumber(const char*& at, const char* end, unsigned* out) {
  const auto [next, error] = std::from_chars(at, end, *out);
  // An unsigned from_chars takes no sign or leading space, and a number too large for unsigned is
  // an error; `at` then stays where it was.
  if (error != std::errc() || next == at) return false;
  at = next;
  return true;
}

}  // namespace

void ProgressRecord::install() {
  static ProgressRecord record;
  answers::addListener(&record);
}

void ProgressRecord::onAnswer(const Answer& answer) {
  if (!answer.firstTry) return;
  NumberProgress progress = of(answer.number);
  ++progress.met;
  // Practice counts as met and sets the activity's bit, but leaves both sides of the right/asked
  // share alone.
  if (!answer.practice) {
    ++progress.asked;
    if (answer.right) ++progress.rightFirstTime;
  }
  progress.activities |= 1u << static_cast<unsigned>(answer.activity);
  settings::setString(key(answer.number), encode(progress));
}

NumberProgress ProgressRecord::of(int number) {
  NumberProgress progress;
  if (number < 1 || number > kHighestNumber) return progress;
  const std::string text = settings::getString(key(number));
  // decode() writes to progress only when it succeeds, so a bad entry leaves the zeros set above.
  if (!text.empty() && !decode(text, &progress)) {
    engine::Log::error("progress: entry of %d (\"%s\") unreadable; it counts from nothing", number,
                       text.c_str());
  }
  return progress;
}

Security ProgressRecord::securityOf(const NumberProgress& progress) {
  if (progress.met == 0) return Security::NotMet;
  if (progress.rightFirstTime * 2 < progress.asked) return Security::Learning;
  // Multiplying out avoids rounding: 4 right of 5 gives 20 >= 20, secure; 3 of 5 gives 15 < 20,
  // growing; 2 of 5 has already left above, as 4 < 5.
  if (progress.asked >= kSecureQuestions && progress.rightFirstTime * 5 >= progress.asked * 4)
    return Security::Secure;
  return Security::Growing;
}

const char* ProgressRecord::securityWords(Security security) {
  switch (security) {
    case Security::NotMet:
      return "not met";
    case Security::Learning:
      return "learning";
    case Security::Growing:
      return "growing";
    case Security::Secure:
      return "secure";
  }
  return "";
}

void ProgressRecord::forget() {
  const settings::WriteTogether oneWrite;
  for (int number = 1; number <= kHighestNumber; ++number) settings::setString(key(number), "");
  PlayTime::forget();
}

std::string ProgressRecord::key(int number) {
  return children::key("progress" + std::to_string(number));
}

std::string ProgressRecord::encode(const NumberProgress& progress) {
  return std::to_string(progress.met) + "," + std::to_string(progress.rightFirstTime) + "," +
         std::to_string(progress.activities) + "," + std::to_string(progress.asked);
}

bool ProgressRecord::decode(const std::string& text, NumberProgress* progress) {
  const char* at = text.data();
  const char* end = at + text.size();
  unsigned met = 0;
  unsigned right = 0;
  unsigned activities = 0;
  unsigned asked = 0;
  bool ok = readNumber(at, end, &met) && at != end && *at++ == ',' && readNumber(at, end, &right) &&
            at != end && *at++ == ',' && readNumber(at, end, &activities);
  // An older entry such as "7,5,3" ends here, and asked becomes 7.
  if (ok && at == end) {
    asked = met;
  } else {
    ok = ok && *at++ == ',' && readNumber(at, end, &asked) && at == end;
  }
  constexpr unsigned kLimit = 1u << 30;
  // With right <= asked <= met, the one limit on met keeps all three within int.
  if (!ok || right > asked || asked > met || met >= kLimit || activities >= (1u << kActivityCount))
    return false;
  *progress = {.met = static_cast<int>(met),
               .rightFirstTime = static_cast<int>(right),
               .activities = activities,
               .asked = static_cast<int>(asked)};
  return true;
}

}  // namespace game::grownups
