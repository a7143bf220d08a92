#pragma once
// What the feed server tells a client about a file so that it can ask again only "has it
// changed?": an entity tag from the bytes, the file's time as an HTTP date, and the comparison of
// a conditional request's If-None-Match and If-Modified-Since with them.
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace feedserver {

// A strong tag from the bytes: "\"<16 hex digits>\"".
std::string entityTag(std::string_view bytes);
// "Mon, 04 Jan 2027 15:00:00 GMT"; nothing when the time cannot be shown.
std::optional<std::string> httpDate(std::time_t time);
std::optional<std::time_t> parseHttpDate(const std::string& text);

// True when a request with these headers (empty: absent) already holds the content tagged etag,
// last changed at modified: If-None-Match decides when present (a list of tags, weak ones
// compared weakly, or "*"), If-Modified-Since otherwise.
bool stillCurrent(const std::string& ifNoneMatch, const std::string& ifModifiedSince,
                  const std::string& etag, std::time_t modified);

}  // namespace feedserver
