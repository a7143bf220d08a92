#pragma once
// Small text helpers of HTTP: names compared without regard to ASCII case (header names, schemes,
// hosts, Cache-Control directives), and values without the spaces and tabs around them.
#include <algorithm>
#include <cctype>
#include <string_view>

namespace engine {

inline bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// text without leading and trailing spaces, tabs and line ends.
inline std::string_view trimmedHttpSpace(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n";
  const size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

}  // namespace engine
