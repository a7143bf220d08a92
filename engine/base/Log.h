#pragma once
// The debug log. printf-style formats; one sink for the whole process. Every line goes to the
// current event log (type "log", fields "level" and "text") and, when echo is on, to stderr.
// Safe to call from any thread.
#include "engine/base/EventLog.h"

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  // The event log that receives every line; nullptr detaches. Not owned: detach before it dies.
  static void setEventLog(EventLog* log);
  static EventLog* eventLog();
  // Echo lines to stderr (on by default; tests may turn it off).
  static void setEcho(bool echo);

  static void info(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static void warning(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static void error(const char* format, ...) __attribute__((format(printf, 1, 2)));

  static void write(LogLevel level, const std::string& text);
};

// Records an event on the current event log, if any. For services that report what they did.
void recordEvent(std::string_view type, std::vector<EventField> fields = {});

}  // namespace engine
