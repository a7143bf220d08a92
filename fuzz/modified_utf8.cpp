// Texts handed to the host (links of the promotion feed among them) are any bytes. The JVM's form
// must never contain a NUL or a four-byte sequence, and must spell the same characters.
// fuzz-libs: numbers_jni
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "app/android/ModifiedUtf8.h"

namespace {

// Code points of well-formed text: standard UTF-8, or the JVM's form (C0 80 for NUL, surrogate
// pairs for characters beyond the Basic Multilingual Plane).
std::vector<char32_t> codePoints(std::string_view text) {
  std::vector<char32_t> out;
  for (size_t pos = 0; pos < text.size();) {
    const auto lead = static_cast<uint8_t>(text[pos]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) cp = (cp << 6) | (text[pos + i] & 0x3F);
    if (cp >= 0xDC00 && cp <= 0xDFFF && !out.empty() && out.back() >= 0xD800 &&
        out.back() <= 0xDBFF) {
      out.back() = 0x10000 + ((out.back() - 0xD800) << 10) + (cp - 0xDC00);
    } else {
      out.push_back(cp);
    }
    pos += length;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto converted = app::toModifiedUtf8(text);
  if (!converted) return 0;
  for (char c : *converted) {
    const auto byte = static_cast<uint8_t>(c);
    if (byte == 0 || byte >= 0xF0) std::abort();
  }
  if (codePoints(*converted) != codePoints(text)) std::abort();
  return 0;
}
