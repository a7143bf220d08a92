// The window's frame schedule on a clock that the test moves: each frame's work and each sleep's
// lateness are given, and the frames must start on the schedule.
#include <gtest/gtest.h>

#include <vector>

#include "app/desktop/FramePacer.h"

namespace desktop {
namespace {

constexpr double kPeriod = 1.0 / 60;

// A clock whose sleeps wake `late` seconds after the time asked for.
struct FakeTime {
  double now = 0;
  double late = 0;
  int sleeps = 0;

  FramePacer::Clock clock() {
    return {.now = [this] { return now; },
            .sleepUntil =
                [this](double until) {
                  ++sleeps;
                  if (until > now) now = until + late;
                }};
  }
};

// Runs frames of the given work (seconds each); returns when each frame started.
std::vector<double> frameStarts(FakeTime& time, FramePacer& pacer,
                                const std::vector<double>& work) {
  std::vector<double> starts;
  for (double seconds : work) {
    pacer.waitForNextFrame();
    starts.push_back(time.now);
    time.now += seconds;
  }
  return starts;
}

TEST(FramePacer, LateWakeUpsArePaidBackSoTheRateHolds) {
  FakeTime time;
  time.late = 0.003;  // every sleep oversleeps by 3 ms, as on a loaded machine
  FramePacer pacer(kPeriod, time.clock());
  const std::vector<double> starts = frameStarts(time, pacer, std::vector<double>(600, 0.005));
  // Each frame starts 3 ms after it is due, never later: the 3 ms are not added up.
  for (size_t i = 0; i < starts.size(); ++i) {
    EXPECT_NEAR(starts[i], double(i + 1) * kPeriod + 0.003, 1e-9) << "frame " << i;
  }
  const double rate = double(starts.size() - 1) / (starts.back() - starts.front());
  EXPECT_NEAR(rate, 60.0, 1e-6);
}

TEST(FramePacer, AFrameLateByLessThanAPeriodIsCaughtUpWithoutLosingTheSchedule) {
  FakeTime time;
  FramePacer pacer(kPeriod, time.clock());
  // The second frame's work takes 1.5 periods: the third starts at once, the fourth on time.
  const std::vector<double> starts = frameStarts(time, pacer, {0.001, 1.5 * kPeriod, 0.001, 0.001});
  EXPECT_NEAR(starts[0], kPeriod, 1e-9);
  EXPECT_NEAR(starts[1], 2 * kPeriod, 1e-9);
  EXPECT_NEAR(starts[2], 3.5 * kPeriod, 1e-9);
  EXPECT_NEAR(starts[3], 4 * kPeriod, 1e-9);
}

TEST(FramePacer, AStallStartsTheScheduleAfreshInsteadOfRushingFrames) {
  FakeTime time;
  FramePacer pacer(kPeriod, time.clock());
  const std::vector<double> starts = frameStarts(time, pacer, {0.5, 0.001, 0.001});
  // After half a second's stall, the next frame runs at once and the following one a period
  // later, not 29 frames back to back.
  EXPECT_NEAR(starts[1], kPeriod + 0.5, 1e-9);
  EXPECT_NEAR(starts[2], kPeriod + 0.5 + kPeriod, 1e-9);
}

TEST(FramePacer, DtIsTheTimeBetweenFrameStarts) {
  FakeTime time;
  FramePacer pacer(kPeriod, time.clock());
  EXPECT_NEAR(pacer.waitForNextFrame(), kPeriod, 1e-9);
  time.now += 0.002;
  EXPECT_NEAR(pacer.waitForNextFrame(), kPeriod, 1e-9);
  time.now += 0.1;  // a stall
  EXPECT_NEAR(pacer.waitForNextFrame(), 0.1, 1e-9);
}

TEST(FramePacer, WhenVsyncAlreadyHeldTheFrameNothingSleeps) {
  FakeTime time;
  FramePacer pacer(kPeriod, time.clock());
  frameStarts(time, pacer, std::vector<double>(10, kPeriod));  // presenting waits a whole period
  EXPECT_EQ(time.sleeps, 1);                                   // only before the first frame
}

}  // namespace
}  // namespace desktop
