#pragma once
// The event log: one ordered record of everything observable that the engine and the game do
// (log lines, sounds, music state, host calls, URLs opened, message boxes, scenes entered).
// Tests and the automation runner read it; with the virtual clock two runs with the same seed and
// inputs give the same log byte for byte. Recording is thread-safe (host threads log too).
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using EventValue = std::variant<std::string, int64_t, double, bool>;

struct EventField {
  std::string key;
  EventValue value;

  EventField(std::string k, std::string v) : key(std::move(k)), value(std::move(v)) {}
  EventField(std::string k, const char* v) : key(std::move(k)), value(std::string(v)) {}
  EventField(std::string k, std::string_view v) : key(std::move(k)), value(std::string(v)) {}
  EventField(std::string k, int v) : key(std::move(k)), value(int64_t{v}) {}
  EventField(std::string k, int64_t v) : key(std::move(k)), value(v) {}
  EventField(std::string k, double v) : key(std::move(k)), value(v) {}
  EventField(std::string k, bool v) : key(std::move(k)), value(v) {}
};

struct Event {
  double time = 0;  // seconds of the clock the log was given
  std::string type;
  std::vector<EventField> fields;

  // The field's text, or "" when absent or not a text.
  std::string text(std::string_view key) const;
  // The field's number (integers widen), or nullopt.
  std::optional<double> number(std::string_view key) const;
  std::optional<bool> flag(std::string_view key) const;
  // {"t":1.25,"type":"sound","file":"playSound.mp3"}
  std::string toJson() const;
};

class EventLog {
 public:
  // The clock stamps every event; without one events carry time 0.
  void setClock(std::function<double()> clock);
  // Every event is also written as a JSON line to this file (nullptr: none). Not owned.
  void setOutput(std::FILE* out);

  // Keeps only the newest `events` in memory (0, the default: all of them), for a program that
  // runs for hours; the file output still gets every event.
  void setMemoryLimit(size_t events);
  // Events let go under the memory limit.
  size_t dropped() const;

  // Called with each event as it is recorded, on the thread that records it, outside the log's
  // lock (one watcher; empty: none). For checks that must see an event the moment it happens,
  // while the code that caused it is still running.
  void setWatcher(std::function<void(const Event&)> watcher);

  void record(std::string_view type, std::vector<EventField> fields = {});

  // Copies, so that callers can hold them while other threads record.
  std::vector<Event> events() const;
  std::vector<Event> ofType(std::string_view type) const;
  size_t count(std::string_view type) const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::function<double()> clock_;
  std::FILE* out_ = nullptr;
  std::function<void(const Event&)> watcher_;
  std::deque<Event> events_;
  size_t limit_ = 0;
  size_t dropped_ = 0;
};

// Quotes and escapes a text as a JSON string.
std::string jsonQuote(std::string_view text);

}  // namespace engine
