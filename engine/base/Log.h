#pragma once
// The debug log. printf-style formats; one sink for the whole process. Every line goes to the
// current event log (type "log", fields "level", "area" and "text") and, when echo is on, to
// stderr as "[level area] text".
//
// The area is the subsystem the line comes from, a stable word beside the text: the folder of the
// source file that logs it ("scene", "popups", "sdl", "desktop", ...), so that tests and tools can
// tell lines apart without depending on their wording. The format is checked against the
// arguments when the call is compiled, as printf's would be.
// Safe to call from any thread.
#include <cstddef>
#include <string_view>
#include <type_traits>

#include "engine/base/EventLog.h"

namespace engine {

enum class LogLevel { Info, Warning, Error };

// A level as lines and log events name it: "info", "warning", "error".
const char* levelName(LogLevel level);

namespace log_format {

enum class Kind { Int, Long, LongLong, Size, Ptrdiff, Double, Text, Pointer };

template <class T>
constexpr bool fits(Kind kind) {
  using U = std::decay_t<T>;
  switch (kind) {
    case Kind::Int:
      return (std::is_integral_v<U> && sizeof(U) <= sizeof(int));
    case Kind::Long:
      return std::is_integral_v<U> && sizeof(U) == sizeof(long);
    case Kind::LongLong:
      return std::is_integral_v<U> && sizeof(U) == sizeof(long long);
    case Kind::Size:
    case Kind::Ptrdiff:
      return std::is_integral_v<U> && sizeof(U) == sizeof(size_t);
    case Kind::Double:
      return std::is_floating_point_v<U>;
    case Kind::Text:
      return std::is_same_v<U, const char*> || std::is_same_v<U, char*>;
    case Kind::Pointer:
      return std::is_pointer_v<U>;
  }
  return false;
}

// Not constexpr: reaching it while a format is checked at compile time stops the build there.
void formatDoesNotMatchItsArguments();

// Checks each conversion of format (flags, width and precision as digits or '*', the length
// modifiers l, ll, z, t and h) against the argument types, in order, and their count.
template <class... Args>
consteval void check(std::string_view format) {
  constexpr size_t count = sizeof...(Args);
  bool (*const fitters[count + 1])(Kind) = {fits<Args>..., nullptr};
  size_t next = 0;
  const auto take = [&](Kind kind) {
    if (next >= count || !fitters[next](kind)) formatDoesNotMatchItsArguments();
    ++next;
  };
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    if (++i < format.size() && format[i] == '%') continue;
    while (i < format.size() && std::string_view("-+ #0").find(format[i]) != std::string_view::npos)
      ++i;
    if (i < format.size() && format[i] == '*') take(Kind::Int), ++i;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') ++i;
    if (i < format.size() && format[i] == '.') {
      ++i;
      if (i < format.size() && format[i] == '*') take(Kind::Int), ++i;
      while (i < format.size() && format[i] >= '0' && format[i] <= '9') ++i;
    }
    Kind integer = Kind::Int;
    if (format.substr(i, 2) == "ll") {
      integer = Kind::LongLong, i += 2;
    } else if (i < format.size() && format[i] == 'l') {
      integer = Kind::Long, ++i;
    } else if (i < format.size() && (format[i] == 'z' || format[i] == 't')) {
      integer = Kind::Size, ++i;
    } else {
      while (i < format.size() && format[i] == 'h') ++i;
    }
    if (i >= format.size()) formatDoesNotMatchItsArguments();
    switch (format[i]) {
      case 'd': case 'i': case 'u': case 'x': case 'X': case 'o': case 'c': take(integer); break;
      case 'f': case 'F': case 'g': case 'G': case 'e': case 'E': take(Kind::Double); break;
      case 's': take(Kind::Text); break;
      case 'p': take(Kind::Pointer); break;
      default: formatDoesNotMatchItsArguments();
    }
  }
  if (next != count) formatDoesNotMatchItsArguments();
}

// The folder of a source path: "engine/scene/Label.cpp" -> "scene",
// "engine/backend/sdl/SdlRenderer.cpp" -> "sdl", "game/popups/MyAds.cpp" -> "popups".
consteval std::string_view areaOf(std::string_view file) {
  const size_t slash = file.rfind('/');
  if (slash == std::string_view::npos) return "main";
  const std::string_view folder = file.substr(0, slash);
  return folder.substr(folder.rfind('/') + 1);
}

// A format with the types of its arguments checked and the area of the line that uses it.
template <class... Args>
struct Checked {
  // __builtin_FILE rather than std::source_location: clang 14, which builds the fuzzers, has no
  // source_location with Debian's libstdc++.
  template <size_t N>
  consteval Checked(const char (&text)[N], const char* file = __builtin_FILE())
      : format(text), area(areaOf(file)) {
    check<Args...>(std::string_view(text, N - 1));
  }
  const char* format;
  std::string_view area;
};

}  // namespace log_format

template <class... Args>
using LogFormat = log_format::Checked<std::type_identity_t<Args>...>;

class Log {
 public:
  // The event log that receives every line; nullptr detaches. Not owned: detach before it dies.
  static void setEventLog(EventLog* log);
  static EventLog* eventLog();
  // Echo lines to stderr (on by default; tests may turn it off).
  static void setEcho(bool echo);
  // Echo only the lines of this level and above (Info by default: all of them). The event log
  // gets every line whatever is echoed.
  static void setEchoLevel(LogLevel lowest);

  template <class... Args>
  static void info(LogFormat<Args...> format, Args... args) {
    emit(LogLevel::Info, format.area, format.format, args...);
  }
  template <class... Args>
  static void warning(LogFormat<Args...> format, Args... args) {
    emit(LogLevel::Warning, format.area, format.format, args...);
  }
  template <class... Args>
  static void error(LogFormat<Args...> format, Args... args) {
    emit(LogLevel::Error, format.area, format.format, args...);
  }

  static void write(LogLevel level, std::string_view area, const std::string& text);

 private:
  static void emit(LogLevel level, std::string_view area, const char* format, ...);
};

// Records an event on the current event log, if any. For services that report what they did.
void recordEvent(std::string_view type, std::vector<EventField> fields = {});

}  // namespace engine
