/*
 * Decodes a text one code point at a time, copying most bytes unchanged and rewriting only NUL and
 * characters from U+10000 up.
 */
#include "app/android/ModifiedUtf8.h"

#include <cstdint>

#include "engine/base/Utf8.h"

namespace app {

namespace {

void appendThreeBytes(std::string& out, char32_t unit) {
  out += static_cast<char>(0xE0 | (unit >> 12));
  out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
  out += static_cast<char>(0x80 | (unit & 0x3F));
}

}  // namespace

std::optional<std::string> toModifiedUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    const size_t start = pos;
    const std::optional<char32_t> cp = engine::utf8::decode(utf8, pos);
    if (!cp) return std::nullopt;
    if (*cp == 0) {
      out += "\xC0\x80";
    } else if (*cp < 0x10000) {
      out.append(utf8.substr(start, pos - start));
    } else {
      // U+1F600 gives offset 0xF600, so the surrogates are D83D and DE00, written as ED A0 BD ED
      // B8 80: six bytes instead of four.
      const char32_t offset = *cp - 0x10000;
      appendThreeBytes(out, 0xD800 + (offset >> 10));
      appendThreeBytes(out, 0xDC00 + (offset & 0x3FF));
    }
  }
  return out;
}

}  // namespace app
