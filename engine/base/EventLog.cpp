/*
 * Keeps a time-stamped list of events in memory and, if an output is set, writes each one as a
 * line of JSON. record() is the one way in: under the mutex it stamps, writes, stores and trims,
 * then calls the watcher after the lock is released. Readers take the same mutex and return
 * copies. The helpers above the log turn typed field values into JSON and look them up by key.
 */
#include "engine/base/EventLog.h"

#include <cmath>
#include <cstdio>

namespace engine {

std::string jsonQuote(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  // The unsigned type matters: as a negative char, a UTF-8 byte from 0x80 up would pass the c <
  // 0x20 test below and be escaped instead of copied.
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
  return out;
}

namespace {

// JSON has no NaN or infinity, so those become null. Six significant digits are kept: 1.25 stays
// 1.25, while 1234.5678 is written as 1234.57.
std::string jsonNumber(double value) {
  if (!std::isfinite(value)) return "null";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", value);
  return buf;
}

std::string jsonValue(const EventValue& value) {
  struct Visitor {
    std::string operator()(const std::string& s) const { return jsonQuote(s); }
    std::string operator()(int64_t i) const { return std::to_string(i); }
    std::string operator()(double d) const { return jsonNumber(d); }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
  };
  return std::visit(Visitor{}, value);
}

// With duplicate keys the first field wins here, although toJson() writes them all. The pointer is
// into the given vector and lasts only as long as that is unchanged.
const EventField* findField(const std::vector<EventField>& fields, std::string_view key) {
  for (const auto& field : fields) {
    if (field.key == key) return &field;
  }
  return nullptr;
}

}  // namespace

std::string Event::text(std::string_view key) const {
  const EventField* field = findField(fields, key);
  if (!field) return {};
  const auto* s = std::get_if<std::string>(&field->value);
  return s ? *s : std::string();
}

std::optional<double> Event::number(std::string_view key) const {
  const EventField* field = findField(fields, key);
  if (!field) return std::nullopt;
  if (const auto* i = std::get_if<int64_t>(&field->value)) return static_cast<double>(*i);
  if (const auto* d = std::get_if<double>(&field->value)) return *d;
  return std::nullopt;
}

std::optional<bool> Event::flag(std::string_view key) const {
  const EventField* field = findField(fields, key);
  if (!field) return std::nullopt;
  if (const auto* b = std::get_if<bool>(&field->value)) return *b;
  return std::nullopt;
}

std::string Event::toJson() const {
  std::string out = "{\"t\":" + jsonNumber(time) + ",\"type\":" + jsonQuote(type);
  for (const auto& field : fields) {
    out += ',';
    out += jsonQuote(field.key);
    out += ':';
    out += jsonValue(field.value);
  }
  out += '}';
  return out;
}

void EventLog::setClock(std::function<double()> clock) {
  std::lock_guard lock(mutex_);
  clock_ = std::move(clock);
}

void EventLog::setOutput(std::FILE* out) {
  std::lock_guard lock(mutex_);
  out_ = out;
}

void EventLog::setWatcher(std::function<void(const Event&)> watcher) {
  std::lock_guard lock(mutex_);
  watcher_ = std::move(watcher);
}

void EventLog::record(std::string_view type, std::vector<EventField> fields) {
  std::function<void(const Event&)> watcher;
  std::optional<Event> watched;
  {
    std::lock_guard lock(mutex_);
    Event event;
    // The clock runs with the mutex held, which keeps stored order and stamping order the same. It
    // must not call back into this log, because the mutex is not recursive.
    event.time = clock_ ? clock_() : 0.0;
    event.type = std::string(type);
    event.fields = std::move(fields);
    if (out_) {
      const std::string line = event.toJson();
      std::fprintf(out_, "%s\n", line.c_str());
      std::fflush(out_);
    }
    if (watcher_) {
      // Both are copied while locked, since another thread may replace the watcher or trim the
      // event before the call below. A watcher just replaced can therefore still get one last
      // event.
      watcher = watcher_;
      watched = event;
    }
    events_.push_back(std::move(event));
    // One removal is enough, as setMemoryLimit() has already trimmed the list: with a limit of 3,
    // the fourth event pushes out the first and dropped_ goes up by 1.
    if (limit_ > 0 && events_.size() > limit_) {
      events_.pop_front();
      ++dropped_;
    }
  }
  if (watcher) watcher(*watched);
}

void EventLog::setMemoryLimit(size_t events) {
  std::lock_guard lock(mutex_);
  limit_ = events;
  while (limit_ > 0 && events_.size() > limit_) {
    events_.pop_front();
    ++dropped_;
  }
}

size_t EventLog::dropped() const {
  std::lock_guard lock(mutex_);
  return dropped_;
}

std::vector<Event> EventLog::events() const {
  std::lock_guard lock(mutex_);
  return {events_.begin(), events_.end()};
}

std::vector<Event> EventLog::ofType(std::string_view type) const {
  std::lock_guard lock(mutex_);
  std::vector<Event> matching;
  for (const auto& event : events_) {
    if (event.type == type) matching.push_back(event);
  }
  return matching;
}

size_t EventLog::count(std::string_view type) const {
  std::lock_guard lock(mutex_);
  size_t n = 0;
  for (const auto& event : events_) n += event.type == type ? 1 : 0;
  return n;
}

void EventLog::clear() {
  std::lock_guard lock(mutex_);
  // The dropped_ count and the limit stay as they were; cleared events do not count as dropped.
  events_.clear();
}

}  // namespace engine
