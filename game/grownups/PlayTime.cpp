/*
 * Counts play time in two places: a fraction-keeping total in memory and a "day:seconds" list in
 * the settings store. add() grows the first, and flush() moves its whole seconds into today's
 * entry of the second, dropping days outside the kept window. The totals read the stored list and
 * add what is still in memory, so they are current between flushes. Seconds are credited to the
 * day and the settings key that hold when flush() runs.
 */
#include "game/grownups/PlayTime.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/base/Log.h"
#include "game/shell/Children.h"
#include "game/shell/GrownUpSettings.h"
#include "game/shell/StoredSettings.h"

namespace game::grownups {

namespace {

constexpr int kDaysKept = 28;
constexpr int kSecondsPerDay = 24 * 60 * 60;
constexpr int kDaysPerWeek = 7;
constexpr int kEpochWeekday = 3;  // 1970-01-01, day 0, was a Thursday: day 3 of a week from Monday

double& pending() {
  static double seconds = 0;
  return seconds;
}

// An empty function here means the local calendar is in use.
std::function<int()>& calendar() {
  static std::function<int()> replaced;
  return replaced;
}

// Counts days from the local date rather than dividing the clock by 86400, so the day changes at
// local midnight.
int localDay() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::chrono::year_month_day date{
      std::chrono::year(local.tm_year + 1900),
      std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
      std::chrono::day(static_cast<unsigned>(local.tm_mday))};
  return std::chrono::sys_days(date).time_since_epoch().count();
}

// Monday is day 0 of the week at day numbers 4, 11, ... (and -3, -10, ... before 1970).
int weekStart(int day) {
  // The extra week keeps the sum from going negative, as % takes the sign of the dividend. Day 10
  // gives 13 % 7 = 6, so its week starts on day 4.
  return day - ((day % kDaysPerWeek + kDaysPerWeek + kEpochWeekday) % kDaysPerWeek);
}

std::vector<std::pair<int, int>> stored() {
  std::vector<std::pair<int, int>> days;
  const std::string text = settings::getString(children::key(PlayTime::kKey));
  if (!text.empty() && !PlayTime::decode(text, &days)) {
    engine::Log::error("play time: \"%s\" unreadable; it counts from nothing", text.c_str());
    days.clear();
  }
  return days;
}

// Both ends of the range count.
int storedOn(const std::vector<std::pair<int, int>>& days, int from, int to) {
  int total = 0;
  for (const auto& [day, seconds] : days) {
    if (day >= from && day <= to) total += seconds;
  }
  return total;
}

// from_chars accepts a minus sign, hence the check for negatives. The cursor moves only on
// success.
bool readInt(const char*& at, const char* end, int* out) {
  const auto [next, error] = std::from_chars(at, end, *out);
  if (error != std::errc() || next == at || *out < 0) return false;
  at = next;
  return true;
}

}  // namespace

int PlayTime::today() { return calendar() ? calendar()() : localDay(); }

void PlayTime::setCalendar(std::function<int()> today) { calendar() = std::move(today); }

void PlayTime::add(double seconds) {
  // Written this way round so that NaN is turned away along with zero and negatives.
  if (!(seconds > 0)) return;
  pending() = std::min(pending() + seconds, static_cast<double>(kSecondsPerDay));
  if (pending() >= kFlushSeconds) flush();
}

void PlayTime::flush() {
  // Only whole seconds are stored: of 10.4, 10 are written and 0.4 waits for the next flush.
  const int whole = static_cast<int>(std::floor(pending()));
  if (whole <= 0) return;
  pending() -= whole;
  const int day = today();
  std::vector<std::pair<int, int>> kept;
  bool added = false;
  for (auto [d, seconds] : stored()) {
    // On day 100 this keeps days 73 to 100, the same 28 that secondsLastFourWeeks() adds up.
    if (d <= day - kDaysKept || d > day) continue;  // too old, or a clock set back
    if (d == day) {
      // Capped because decode() rejects the entire text if one day exceeds 86400 seconds.
      seconds = std::min(kSecondsPerDay, seconds + whole);
      added = true;
    }
    kept.emplace_back(d, seconds);
  }
  if (!added) kept.emplace_back(day, whole);
  settings::setString(children::key(kKey), encode(kept));
}

int PlayTime::secondsToday() {
  const int day = today();
  return storedOn(stored(), day, day) + static_cast<int>(pending());
}

int PlayTime::secondsThisWeek() {
  const int day = today();
  return storedOn(stored(), weekStart(day), day) + static_cast<int>(pending());
}

int PlayTime::secondsLastFourWeeks() {
  const int day = today();
  return storedOn(stored(), day - kDaysKept + 1, day) + static_cast<int>(pending());
}

// A limit of 0 minutes means none. With 30, play is over the limit from exactly 1800 seconds.
bool PlayTime::isOverDailyLimit() {
  const int minutes = dailyLimitMinutes();
  return minutes > 0 && secondsToday() >= minutes * 60;
}

// The seconds in memory must go too, or the next flush would write them back.
void PlayTime::forget() {
  pending() = 0;
  settings::setString(children::key(kKey), "");
}

// Fills days only on success; an empty text succeeds with an empty list.
bool PlayTime::decode(const std::string& text, std::vector<std::pair<int, int>>* days) {
  const char* at = text.data();
  const char* end = at + text.size();
  std::vector<std::pair<int, int>> out;
  while (at != end) {
    int day = 0;
    int seconds = 0;
    if (!readInt(at, end, &day) || at == end || *at++ != ':' || !readInt(at, end, &seconds) ||
        seconds > kSecondsPerDay)
      return false;
    out.emplace_back(day, seconds);
    if (at != end && *at++ != ',') return false;
    // Without this, "5:60," would end the loop after its comma and pass as complete.
    if (at == end && text.back() == ',') return false;
  }
  *days = std::move(out);
  return true;
}

// Writes the form decode() reads, such as "5:60,6:30"; no days give an empty text.
std::string PlayTime::encode(const std::vector<std::pair<int, int>>& days) {
  std::string text;
  for (const auto& [day, seconds] : days) {
    if (!text.empty()) text += ',';
    text += std::to_string(day) + ":" + std::to_string(seconds);
  }
  return text;
}

}  // namespace game::grownups
