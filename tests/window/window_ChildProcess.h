#pragma once
// A program started by a test (no shell), with its output in files and an end that is waited for
// with a deadline. A child still running when the object goes is stopped and reaped, and one
// still running when the test process dies is killed by the kernel, so that no failure leaves
// an X server or a game behind.
#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace window_test {

struct ChildDesc {
  std::vector<std::string> arguments;    // the program first: a path, or a name looked up on PATH
  std::vector<std::string> environment;  // NAME=VALUE, set over the test's own environment
  std::string stdoutFile;                // empty: /dev/null
  std::string stderrFile;                // empty: /dev/null
};

class ChildProcess {
 public:
  // Null when the program cannot be started.
  static std::unique_ptr<ChildProcess> start(const ChildDesc& desc);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The exit status (128 + signal when killed), or nothing if it still runs after `timeout`.
  std::optional<int> waitForExit(std::chrono::milliseconds timeout);

 private:
  explicit ChildProcess(pid_t pid) : pid_(pid) {}
  std::optional<int> reap(bool block);

  pid_t pid_;
  std::optional<int> status_;
};

}  // namespace window_test
