#pragma once
// What a client keeps beside a cached reply so that it can ask the server only "has it changed?"
// (If-None-Match with the ETag, If-Modified-Since with Last-Modified) and skip asking at all while
// Cache-Control's max-age says the copy is fresh. The body itself lives elsewhere (the caller's
// cache file); its size and fingerprint are kept here so that validators are never sent for a
// file that is missing, cut short or replaced: the request is then a plain one.
//
// Times are whole seconds of the wall clock (Unix time), given by the caller.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/HttpRequest.h"

namespace engine {

struct HttpValidators {
  std::string url;  // what was fetched: another URL's validators are never sent
  std::string etag;
  std::string lastModified;
  int64_t storedAt = 0;       // when the reply was made (now less its Age)
  int64_t maxAgeSeconds = 0;  // fresh for this long after storedAt; 0: ask every time
  uint64_t bodyBytes = 0;
  std::string bodyHash;

  // The validators of a successful reply with this body, or nothing when the reply gives no way
  // to reuse it (no ETag, no Last-Modified, no positive max-age) or forbids keeping it (no-store).
  // An ETag or Last-Modified holding a control character is not kept: it could not be sent back.
  static std::optional<HttpValidators> fromReply(std::string url, const HttpResponse& reply,
                                                 std::span<const uint8_t> body, int64_t now);
  // After a 304 for the same body: the validators (those that can be kept) and freshness it
  // carries replace these.
  HttpValidators refreshedBy(const HttpResponse& notModified, int64_t now) const;

  bool isFresh(int64_t now) const;
  // True when body is what these validators were stored with.
  bool describes(std::span<const uint8_t> body) const;
  // If-None-Match and If-Modified-Since, for those present.
  std::vector<HttpHeader> conditionalHeaders() const;

  std::string toJson() const;
  // Nothing, with why in error, when text is not validators this class wrote.
  static std::optional<HttpValidators> parse(std::span<const uint8_t> text, std::string& error);
};

// The freshness a Cache-Control value grants: its max-age (capped at 2^31 seconds), 0 for
// no-cache, nothing when it says neither.
std::optional<int64_t> cacheControlMaxAge(std::string_view cacheControl);
// True when a Cache-Control value holds no-store.
bool cacheControlForbidsStoring(std::string_view cacheControl);
// A fingerprint of bytes for telling a cached body from a damaged or replaced one (FNV-1a, 64
// bits, in hex); not a defence against anyone.
std::string bodyFingerprint(std::span<const uint8_t> bytes);

}  // namespace engine
