#include "app/android/ModifiedUtf8.h"

#include <cstdint>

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
    const auto lead = static_cast<uint8_t>(utf8[pos]);
    if (lead == 0) {
      out += "\xC0\x80";
      ++pos;
      continue;
    }
    if (lead < 0x80) {
      out += static_cast<char>(lead);
      ++pos;
      continue;
    }
    size_t length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
      length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
      return std::nullopt;
    }
    if (utf8.size() - pos < length) return std::nullopt;
    for (size_t i = 1; i < length; ++i) {
      const auto continuation = static_cast<uint8_t>(utf8[pos + i]);
      if ((continuation & 0xC0) != 0x80) return std::nullopt;
      cp = (cp << 6) | (continuation & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    if (cp < 0x10000) {
      out.append(utf8.substr(pos, length));
    } else {
      const char32_t offset = cp - 0x10000;
      appendThreeBytes(out, 0xD800 + (offset >> 10));
      appendThreeBytes(out, 0xDC00 + (offset & 0x3FF));
    }
    pos += length;
  }
  return out;
}

}  // namespace app
