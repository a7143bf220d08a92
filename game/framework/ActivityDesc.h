#pragma once
// How an activity departs from the shared skeleton. The six activities' descriptions are all in
// the activities namespace below, so the departures sit side by side in one table.
#include "game/framework/ControlBar.h"
#include "game/shell/Answers.h"
#include "game/shell/LevelNumbers.h"

namespace game {

// How the creation hook advances LevelCount, and when step 3 sees a complete level.
enum class TaskCounting {
  PerTask,   // LevelCount + 1 (6 -> 1); the level is complete after the task in which it is
             // kTasksPerLevel
  JoinDots,  // the activity advances LevelCount itself; complete at kTasksPerLevel (first level)
             // or kSecondDotsLevelTasks (second)
  NotUsed,   // the activity has its own level-end rule
};

struct ActivityDesc {
  ActivityId id = ActivityId::NumberCounting;
  int levelNumber = 0;  // LevelNumber, which also names the spoken instruction
  const char* name = "";
  const char* background = "";
  TaskCounting counting = TaskCounting::PerTask;
  BarStyle barStyle = BarStyle::Standard;
  int barDepth = 12;
  bool alwaysHideBanner = false;  // hide the banner even with adverts off
  bool contentBeforeBar = false;  // build the content before the control bar
};

namespace activities {
inline constexpr ActivityDesc kNumberCounting{.id = ActivityId::NumberCounting,
                                              .levelNumber = level_number::kNumberCounting,
                                              .name = "NumberCounting",
                                              .background = "count_bg.png"};
inline constexpr ActivityDesc kMakeCountPair{.id = ActivityId::MakeCountPair,
                                             .levelNumber = level_number::kMakeCountPair,
                                             .name = "MakeCountPair",
                                             .background = "count_bg.png"};
inline constexpr ActivityDesc kCompletePattern{.id = ActivityId::CompletePattern,
                                               .levelNumber = level_number::kCompletePattern,
                                               .name = "CompletePattern",
                                               .background = "level_bg.png"};
inline constexpr ActivityDesc kJoinDots{.id = ActivityId::JoinDots,
                                        .levelNumber = level_number::kJoinDots,
                                        .name = "Join_Dots",
                                        .background = "dot_bg.png",
                                        .counting = TaskCounting::JoinDots};
inline constexpr ActivityDesc kMatchCard{.id = ActivityId::MatchCard,
                                         .levelNumber = level_number::kMatchCard,
                                         .name = "MatchCard",
                                         .background = "level_bg.png",
                                         .counting = TaskCounting::NotUsed,
                                         .barStyle = BarStyle::MatchCard,
                                         .barDepth = 14,
                                         .alwaysHideBanner = true,
                                         .contentBeforeBar = true};
inline constexpr ActivityDesc kFindDifference{.id = ActivityId::FindDifference,
                                              .levelNumber = level_number::kFindDifference,
                                              .name = "FindDifference",
                                              .background = "difference_bg.png",
                                              .counting = TaskCounting::NotUsed};
}  // namespace activities

}  // namespace game
