/*
 * Formats log lines and sends them to stderr and to the current EventLog. emit() turns the printf
 * arguments into text and passes it to write(), which serves both sinks; recordEvent() goes to the
 * event log directly. The three process-wide settings are atomics, so threads can log while
 * another changes them.
 */
#include "engine/base/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace engine {

namespace {

std::atomic<EventLog*> currentLog{nullptr};
std::atomic<bool> echoLines{true};
std::atomic<LogLevel> echoFrom{LogLevel::Info};

std::string formatV(const char* format, va_list args) {
  va_list copy;
  // Measuring uses up an argument list, so the first pass works on a copy and args stays fresh for
  // the second.
  va_copy(copy, args);
  const int size = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  // Covers an empty result as well as a formatting error, which is negative.
  if (size <= 0) return {};
  std::string text(static_cast<size_t>(size), '\0');
  std::vsnprintf(text.data(), text.size() + 1, format, args);
  return text;
}

}  // namespace

const char* levelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Log::setEventLog(EventLog* log) { currentLog = log; }
EventLog* Log::eventLog() { return currentLog; }
void Log::setEcho(bool echo) { echoLines = echo; }
void Log::setEchoLevel(LogLevel lowest) { echoFrom = lowest; }

void Log::write(LogLevel level, std::string_view area, const std::string& text) {
  const int areaLength = static_cast<int>(area.size());
  if (echoLines && level >= echoFrom)
    std::fprintf(stderr, "[%s %.*s] %s\n", levelName(level), areaLength, area.data(), text.c_str());
  // Read once into a local, so a detach between the test and the call cannot turn the pointer
  // null.
  if (EventLog* log = currentLog)
    log->record("log", {{"level", levelName(level)}, {"area", area}, {"text", text}});
}

void Log::emit(LogLevel level, std::string_view area, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = formatV(format, args);
  va_end(args);
  write(level, area, text);
}

void recordEvent(std::string_view type, std::vector<EventField> fields) {
  if (EventLog* log = currentLog) log->record(type, std::move(fields));
}

}  // namespace engine
