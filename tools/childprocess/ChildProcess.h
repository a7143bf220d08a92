#pragma once
// A program started by a test or a benchmark (no shell), with its output in files or captured, and
// an end that is waited for, with or without a deadline. A child still running when the object
// goes is stopped and reaped, and one still running when the starting process dies is killed by
// the kernel, so that no failure leaves an X server or a game behind.
#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace childprocess {

struct ChildDesc {
  std::vector<std::string> arguments;    // the program first: a path, or a name looked up on PATH
  std::vector<std::string> environment;  // NAME=VALUE, set over the test's own environment
  std::string stdoutFile;                // empty: /dev/null
  std::string stderrFile;                // empty: /dev/null
  // Standard output and error together, in the order written, into output() instead of the
  // files. Through a pipe, so that a file size limit of the child's does not cut it short.
  bool captureOutput = false;
  std::string workingFolder;            // empty: the test's
  std::optional<rlim_t> fileSizeLimit;  // bytes: a write past it fails, as on a full disk
  // Without the capabilities that let root read, write and enter any file or folder, so that a
  // program started by root is held to the permission bits as any user is.
  bool heldToFilePermissions = false;
};

class ChildProcess {
 public:
  // Null when the program cannot be started, or the child cannot be set up as desc says.
  static std::unique_ptr<ChildProcess> start(const ChildDesc& desc);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The exit status (128 + signal when killed), or nothing if it still runs after `timeout`.
  std::optional<int> waitForExit(std::chrono::milliseconds timeout);
  // The exit status, however long that takes.
  int wait();
  // Kills it at once (SIGKILL) and returns its exit status.
  int kill();
  // With captureOutput: what it has written so far (all of it once it has ended).
  const std::string& output() const { return output_; }
  // Once it has ended: the processor time it used, user and system, in all its threads.
  double cpuSeconds() const { return cpuSeconds_; }

 private:
  ChildProcess(pid_t pid, int outputFd) : pid_(pid), outputFd_(outputFd) {}
  std::optional<int> reap(bool block);
  void readOutput(bool toTheEnd);

  pid_t pid_;
  int outputFd_;  // -1 without captureOutput, and once the child has closed its end
  std::string output_;
  std::optional<int> status_;
  double cpuSeconds_ = 0;
};

}  // namespace childprocess
