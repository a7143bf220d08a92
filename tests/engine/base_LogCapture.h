#pragma once
// A capture of the log lines written while a test runs.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/base/EventLog.h"
#include "engine/base/Log.h"

namespace engine::testing {

// The warning and error lines of an event log; info lines come and go without changing what a
// test shows, so 0 says that nothing went wrong.
inline size_t problemCount(const EventLog& log) {
  size_t found = 0;
  for (const Event& event : log.ofType("log")) {
    if (event.text("level") != levelName(LogLevel::Info)) ++found;
  }
  return found;
}

// The texts of an event log's log lines, joined by '\n'.
inline std::string logTexts(const EventLog& log) {
  std::string all;
  for (const Event& event : log.ofType("log")) all += event.text("text") + "\n";
  return all;
}

// Routes the debug log into its own event log for the lifetime of the object. Tests ask for lines
// by what they say (level, area and the words that matter), not by how many lines there are, so a
// new harmless line does not break them and a changed one does.
class LogCapture {
 public:
  LogCapture() : previous_(Log::eventLog()) {
    Log::setEventLog(&log_);
    Log::setEcho(false);
  }
  ~LogCapture() {
    Log::setEventLog(previous_);
    Log::setEcho(true);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // The lines at this level from this area whose text contains words (every text when empty).
  size_t count(LogLevel level, std::string_view area, std::string_view words = {}) const {
    size_t found = 0;
    for (const Event& event : log_.ofType("log")) {
      if (event.text("level") == levelName(level) && event.text("area") == area &&
          event.text("text").find(words) != std::string::npos)
        ++found;
    }
    return found;
  }
  bool has(LogLevel level, std::string_view area, std::string_view words = {}) const {
    return count(level, area, words) > 0;
  }
  // The warning and error lines from any area; 0 says that nothing went wrong.
  size_t problemCount() const { return testing::problemCount(log_); }
  // All log lines as "[level area] text", one a line, for substring checks and failure messages.
  std::string text() const {
    std::string all;
    for (const Event& event : log_.ofType("log")) {
      all +=
          "[" + event.text("level") + " " + event.text("area") + "] " + event.text("text") + "\n";
    }
    return all;
  }
  EventLog& events() { return log_; }

 private:
  EventLog* previous_;
  EventLog log_;
};

}  // namespace engine::testing
