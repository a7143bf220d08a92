#pragma once
// Kills a process in the middle of its work, as a phone's system kills an app. The child reports
// every piece of work it completes through a pipe, so the parent waits for events rather than
// guessing how long a piece takes (a hundred times longer under an emulator than natively).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>

namespace engine::testing {

// Forks a child that runs begin() once and then step() over and over. The parent waits until one
// or two steps are done, then for a random part of the time the last one took, and kills the child
// with SIGKILL: the kill lands at a random point of a step. False when the child goes silent for a
// minute (it is killed all the same).
[[nodiscard]] inline bool killDuringAStep(std::mt19937& random, const std::function<void()>& begin,
                                          const std::function<void()>& step) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return false;
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    ::close(pipeFds[0]);
    ::fcntl(pipeFds[1], F_SETFL, O_NONBLOCK);  // a full pipe never holds the work up
    const char done = 1;
    begin();
    for (;;) {
      [[maybe_unused]] const ssize_t written = ::write(pipeFds[1], &done, 1);
      step();
    }
  }
  ::close(pipeFds[1]);
  using Clock = std::chrono::steady_clock;
  const auto nextReport = [&] {
    pollfd report{pipeFds[0], POLLIN, 0};
    char byte = 0;
    return ::poll(&report, 1, 60'000) == 1 && ::read(pipeFds[0], &byte, 1) == 1;
  };
  bool reported = nextReport();  // begin() is done
  auto stepStart = Clock::now();
  Clock::duration lastStep{};
  for (int steps = 1 + int(random() % 2); reported && steps > 0; --steps) {
    reported = nextReport();
    lastStep = Clock::now() - stepStart;
    stepStart = Clock::now();
  }
  if (reported) {
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(lastStep).count();
    ::usleep(useconds_t(random() % (micros + 1)));
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(pipeFds[0]);
  return reported;
}

}  // namespace engine::testing
