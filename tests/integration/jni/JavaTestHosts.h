#pragma once
// The Java test hosts (tests/integration/java and jni/java), driven from C++.
#include <ostream>
#include <string>
#include <vector>

namespace app::testing {

// One call that reached a Java host method, with its arguments as UTF-8.
struct HostCall {
  std::string name;
  std::vector<std::string> args;
  bool operator==(const HostCall&) const = default;
};
std::ostream& operator<<(std::ostream& out, const HostCall& call);

// org.numbers.test.RecordingHost, installed as the host of org.numbers.game.AppActivity.
class RecordingHost {
 public:
  static void install();
  static void setConnected(bool connected);
  static int callCount();
  // Every call since the last take, oldest first.
  static std::vector<HostCall> takeCalls();
};

// org.numbers.test.EntryPointThreads: the native entry points called from Java threads.
class EntryPointThreads {
 public:
  static void callOnNewThread(const char* name);
  static void storm(int threads, int rounds);
};

}  // namespace app::testing
