/*
 * Starts an Xvfb server for a test and learns its display number from the server itself through a
 * pipe. start() gives the write end to the child and waits on the read end until a number or a
 * deadline comes. On failure it returns null and puts the reason in why.
 */
#include "tests/window/window_VirtualScreen.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace window_test {
namespace {

using childprocess::ChildProcess;

// Reads one line from fd, waiting at most until `deadline`; empty when none came.
std::string readLine(int fd, std::chrono::steady_clock::time_point deadline) {
  std::string line;
  for (;;) {
    // Worked out again for each byte, so the deadline bounds the whole line and not the gap
    // between two bytes.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd ready{fd, POLLIN, 0};
    if (left.count() <= 0 || poll(&ready, 1, int(left.count())) <= 0) return "";
    // One byte at a time, so nothing after the newline is consumed. If the pipe closes first, the
    // partial line is dropped.
    char c = 0;
    if (read(fd, &c, 1) != 1) return "";
    if (c == '\n') return line;
    line += c;
  }
}

}  // namespace

// A missing PATH counts as empty and gives false. Empty entries are skipped.
bool isOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    if (!folder.empty() && access((folder + "/" + program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

std::unique_ptr<VirtualScreen> VirtualScreen::start(int width, int height,
                                                    const std::string& logFile, std::string& why) {
  // The write end goes to the server (inherited, not close-on-exec); the read end stays here.
  int fds[2];
  if (pipe(fds) != 0) {
    why = "no pipe for -displayfd";
    return nullptr;
  }
  fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::unique_ptr<ChildProcess> server = ChildProcess::start(
      {.arguments = {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                     std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten",
                     "tcp", "-noreset"},
       .stderrFile = logFile});
  // Has to follow the start, since the child inherits this descriptor. With our copy closed, a
  // server that dies early ends the pipe and readLine() returns at once instead of waiting out the
  // deadline.
  close(fds[1]);
  const std::string number = server ? readLine(fds[0], deadline) : "";
  close(fds[0]);
  if (!server) {
    why = "Xvfb cannot be started";
    return nullptr;
  }
  // The server's stderr went to logFile, so its own words become part of the reason. Returning
  // destroys server, which stops a process that is still running.
  if (number.empty()) {
    std::ifstream log(logFile);
    why = "Xvfb named no display within the deadline; it said: " +
          std::string(std::istreambuf_iterator<char>(log), {});
    return nullptr;
  }
  return std::unique_ptr<VirtualScreen>(new VirtualScreen(std::move(server), ":" + number));
}

}  // namespace window_test
