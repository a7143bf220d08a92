#pragma once
// The scheme test of what leaves the program: the HTTP client's requests and the links opened in
// the browser.
#include <cctype>
#include <initializer_list>
#include <string_view>

namespace engine {

// True when url starts with one of schemes (each lower case, with its "://"), in any case, and
// goes on after it.
inline bool hasUrlScheme(std::string_view url, std::initializer_list<std::string_view> schemes) {
  for (const std::string_view scheme : schemes) {
    if (url.size() <= scheme.size()) continue;
    bool same = true;
    for (size_t i = 0; i < scheme.size() && same; ++i) {
      same = std::tolower(static_cast<unsigned char>(url[i])) == scheme[i];
    }
    if (same) return true;
  }
  return false;
}

}  // namespace engine
