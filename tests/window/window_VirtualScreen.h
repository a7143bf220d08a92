#pragma once
// An X server of its own for one test: Xvfb on a display number it picks itself (-displayfd),
// so that tests running side by side never share or fight over a display.
#include <memory>
#include <string>

#include "tools/childprocess/ChildProcess.h"

namespace window_test {

class VirtualScreen {
 public:
  // Null with the reason in `why` when Xvfb cannot be started or names no display within ten
  // seconds. Xvfb's own messages go to `logFile`.
  static std::unique_ptr<VirtualScreen> start(int width, int height, const std::string& logFile,
                                              std::string& why);

  // ":N", for DISPLAY.
  const std::string& display() const { return display_; }

 private:
  VirtualScreen(std::unique_ptr<childprocess::ChildProcess> server, std::string display)
      : server_(std::move(server)), display_(std::move(display)) {}

  std::unique_ptr<childprocess::ChildProcess> server_;
  std::string display_;
};

// True when a program of that name is on PATH.
bool isOnPath(const std::string& program);

}  // namespace window_test
