/*
 * Turns a file's bytes and time into the two HTTP validators and decides whether a client's copy
 * still matches them. entityTag and httpDate make the values; stillCurrent checks what a client
 * sends back. Tags are compared as text, while dates are parsed with the same format httpDate
 * writes.
 */
#include "tools/feedserver/Validators.h"

#include <cinttypes>
#include <cstdio>

namespace feedserver {
namespace {

constexpr const char* kHttpDateFormat = "%a, %d %b %Y %H:%M:%S GMT";

std::string_view trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string_view withoutWeakPrefix(std::string_view tag) {
  return tag.starts_with("W/") ? tag.substr(2) : tag;
}

}  // namespace

std::string entityTag(std::string_view bytes) {
  // FNV-1a, 64 bits: a cheap fingerprint of the content, not a defence against anyone.
  uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char c : bytes) {
    // Through unsigned char, byte 0xFF mixes in as 255; a signed char would extend to 64 bits and
    // give another tag.
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  // Two quotes, 16 digits and the terminator need 19 bytes.
  char text[24];
  std::snprintf(text, sizeof text, "\"%016" PRIx64 "\"", hash);
  return text;
}

std::optional<std::string> httpDate(std::time_t time) {
  std::tm utc{};
  if (!gmtime_r(&time, &utc)) return std::nullopt;
  char text[40];
  if (std::strftime(text, sizeof text, kHttpDateFormat, &utc) == 0) return std::nullopt;
  return text;
}

std::optional<std::time_t> parseHttpDate(const std::string& text) {
  std::tm utc{};
  const char* end = strptime(text.c_str(), kHttpDateFormat, &utc);
  if (!end || *end != '\0') return std::nullopt;
  // timegm reads the fields as UTC; mktime would shift them by the local zone.
  return timegm(&utc);
}

bool stillCurrent(const std::string& ifNoneMatch, const std::string& ifModifiedSince,
                  const std::string& etag, std::time_t modified) {
  if (!ifNoneMatch.empty()) {
    std::string_view rest = ifNoneMatch;
    while (!rest.empty()) {
      const size_t comma = rest.find(',');
      // With no comma left, find gives npos and substr takes the whole rest, so the last tag is
      // compared too.
      const std::string_view tag = trimmed(rest.substr(0, comma));
      if (tag == "*" || withoutWeakPrefix(tag) == withoutWeakPrefix(etag)) return true;
      rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    }
    return false;
  }
  if (ifModifiedSince.empty()) return false;
  const std::optional<std::time_t> since = parseHttpDate(ifModifiedSince);
  return since && modified <= *since;
}

}  // namespace feedserver
