#pragma once
// The text of a settings file read into values. The file is one JSON object whose members are
// booleans, integers of int's range and texts. A member of any other kind (a fraction, null, an
// array, an object, a larger integer) is left out on its own, so one odd value costs only its own
// key. The text is read without recursion and nesting deeper than kMaxSettingsDepth makes it
// unreadable, so no file can exhaust the stack or take memory in proportion to its depth.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using SettingValue = std::variant<bool, int, std::string>;

// The object itself is level 1; settings never nest, so this leaves a wide margin.
inline constexpr int kMaxSettingsDepth = 64;

struct SettingsFileContent {
  std::map<std::string, SettingValue, std::less<>> values;
  // The keys left out, in file order, each with what it held ("a fraction", "null", ...).
  std::vector<std::pair<std::string, std::string>> skipped;
};

// The content, or nullopt with *problem saying why the text is not such an object.
std::optional<SettingsFileContent> parseSettingsFile(std::string_view text, std::string* problem);

}  // namespace engine
