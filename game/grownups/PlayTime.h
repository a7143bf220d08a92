#pragma once
// Time the child spends in the activities, per calendar day, for the grown-ups' corner ("today",
// "this week", weeks starting on Monday, the last four weeks), for the child playing
// (game/shell/Children.h). The activity skeleton adds each frame's time; it is written to the
// settings store ("playSeconds" = "day:seconds,..." for the last 28 days, day counted from
// 1970-01-01 in local time) every kFlushSeconds and when an activity screen goes, so a kill loses
// at most that much. Main thread only.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace game::grownups {

class PlayTime {
 public:
  static constexpr double kFlushSeconds = 10;
  static constexpr const char* kKey = "playSeconds";

  static void add(double seconds);
  static void flush();
  static int secondsToday();
  static int secondsThisWeek();
  static int secondsLastFourWeeks();
  // The child's daily limit is on and today's play has reached it.
  static bool isOverDailyLimit();
  static void forget();

  // Today's day number; the local calendar unless a test replaces it (an empty function restores
  // the calendar).
  static int today();
  static void setCalendar(std::function<int()> today);

  // day -> seconds; false for a text that is not "day:seconds" pairs separated by commas, or
  // that gives a day more seconds than it has.
  static bool decode(const std::string& text, std::vector<std::pair<int, int>>* days);
  static std::string encode(const std::vector<std::pair<int, int>>& days);
};

}  // namespace game::grownups
