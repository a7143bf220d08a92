/*
 * Keeps what is needed to reuse a downloaded body: its validators, its freshness and a fingerprint
 * of its bytes. fromReply() builds the record from a reply, and toJson() and parse() carry it
 * through storage. With a record read back, describes() tells whether the stored body is still the
 * one recorded, isFresh() whether it can be used without asking, and conditionalHeaders() what to
 * send when it cannot. A 304 then goes through refreshedBy(), which gives a new record for the
 * same body. Times are whole seconds on the caller's clock, passed in as now.
 */
#include "engine/services/HttpValidators.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cstdio>

#include "engine/services/HttpText.h"

namespace engine {
namespace {

// A cache must take a larger max-age as this (RFC 9111, 1.2.2).
constexpr int64_t kLongestMaxAge = int64_t{1} << 31;

// Each comma-separated directive as (name, value without quotes).
template <class Visit>
void forEachDirective(std::string_view cacheControl, Visit visit) {
  // For example, max-age="60", no-cache visits (max-age, 60) and then (no-cache, empty). An empty
  // item between two commas is visited with an empty name, which matches no directive.
  while (!cacheControl.empty()) {
    const size_t comma = cacheControl.find(',');
    const std::string_view directive = trimmedHttpSpace(cacheControl.substr(0, comma));
    const size_t equals = directive.find('=');
    std::string_view value = equals == std::string_view::npos
                                 ? std::string_view{}
                                 : trimmedHttpSpace(directive.substr(equals + 1));
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    visit(trimmedHttpSpace(directive.substr(0, equals)), value);
    cacheControl =
        comma == std::string_view::npos ? std::string_view{} : cacheControl.substr(comma + 1);
  }
}

// Delta-seconds: digits only; larger than the longest max-age counts as the longest.
std::optional<int64_t> deltaSeconds(std::string_view text) {
  // The digit test comes first because from_chars would accept a minus sign; "-5", "1.5" and an
  // empty text all give nothing.
  if (text.empty() ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Out of range must be tested before the general error below, since from_chars then leaves value
  // at 0. 99999999999 fits in 64 bits but is above 2147483648, so it is capped as well.
  if (error == std::errc::result_out_of_range || value > kLongestMaxAge) return kLongestMaxAge;
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string headerText(const HttpResponse& reply, std::string_view name) {
  return std::string(reply.header(name).value_or(""));
}

// What a validator may hold: no control character, DEL included. Only such text reads back from
// the record and goes out again as a request header (the client refuses a request whose header
// holds one, so a validator that did would keep its document from ever being asked for again).
bool isValidatorText(std::string_view value) {
  // Stricter than the client's own check, which lets a tab through.
  constexpr unsigned char kDelete = 0x7f;
  return std::none_of(value.begin(), value.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == kDelete;
  });
}

// The reply's validator of that name when it can be kept and sent back.
std::optional<std::string> validatorOf(const HttpResponse& reply, std::string_view name) {
  const auto value = reply.header(name);
  if (!value || !isValidatorText(*value)) return std::nullopt;
  return std::string(*value);
}

// Freshness of a reply at now: when it was made and for how long.
void applyFreshness(const HttpResponse& reply, int64_t now, HttpValidators& validators) {
  // An absent max-age counts as 0, so the reply is never fresh and has to be asked for again.
  const std::string cacheControl = headerText(reply, "Cache-Control");
  validators.maxAgeSeconds = cacheControlMaxAge(cacheControl).value_or(0);
  const int64_t age = deltaSeconds(headerText(reply, "Age")).value_or(0);
  // Backdates the reply by the time it already spent in caches. With now 1000, max-age 60 and Age
  // 20, storedAt is 980 and the copy is fresh until 1040. An Age of 500 is cut to 60, giving 940,
  // which is already stale at 1000. maxAgeSeconds must therefore be set first.
  validators.storedAt = now - std::min(age, validators.maxAgeSeconds);
}

// The pointer belongs to the document and is valid only while that lives; null stands for an
// absent member or one that is not a string.
const char* textOf(const rapidjson::Value& object, const char* name) {
  const auto it = object.FindMember(name);
  return it != object.MemberEnd() && it->value.IsString() ? it->value.GetString() : nullptr;
}

}  // namespace

std::optional<int64_t> cacheControlMaxAge(std::string_view cacheControl) {
  std::optional<int64_t> maxAge;
  bool noCache = false;
  forEachDirective(cacheControl, [&](std::string_view name, std::string_view value) {
    if (equalsIgnoringCase(name, "no-cache")) noCache = true;
    // The first max-age that parses wins: "max-age=x, max-age=30" gives 30.
    if (equalsIgnoringCase(name, "max-age") && !maxAge) maxAge = deltaSeconds(value);
  });
  // no-cache beats max-age in whichever order they come. The 0 means "ask every time", while an
  // empty result means that no usable max-age was given.
  if (noCache) return 0;
  return maxAge;
}

bool cacheControlForbidsStoring(std::string_view cacheControl) {
  bool noStore = false;
  forEachDirective(cacheControl, [&](std::string_view name, std::string_view) {
    noStore = noStore || equalsIgnoringCase(name, "no-store");
  });
  return noStore;
}

// 64-bit FNV-1a, relying on unsigned wrap-around. The result is stored in records, so a change to
// the algorithm or the text format makes describes() reject every body recorded before it.
std::string bodyFingerprint(std::span<const uint8_t> bytes) {
  uint64_t hash = 0xcbf29ce484222325ULL;
  for (const uint8_t byte : bytes) {
    hash ^= byte;
    hash *= 0x100000001b3ULL;
  }
  // Sixteen hex digits and the terminating NUL; the zero padding keeps the length fixed.
  char text[17];
  std::snprintf(text, sizeof text, "%016" PRIx64, hash);
  return text;
}

std::optional<HttpValidators> HttpValidators::fromReply(std::string url, const HttpResponse& reply,
                                                        std::span<const uint8_t> body,
                                                        int64_t now) {
  if (cacheControlForbidsStoring(headerText(reply, "Cache-Control"))) return std::nullopt;
  HttpValidators validators;
  validators.url = std::move(url);
  validators.etag = validatorOf(reply, "ETag").value_or("");
  validators.lastModified = validatorOf(reply, "Last-Modified").value_or("");
  applyFreshness(reply, now, validators);
  // Without a validator the copy cannot be revalidated, and without a max-age it is never fresh,
  // so a record would be of no use. Either one is enough: an ETag with max-age 0 is kept.
  if (validators.etag.empty() && validators.lastModified.empty() && validators.maxAgeSeconds <= 0) {
    return std::nullopt;
  }
  validators.bodyBytes = body.size();
  validators.bodyHash = bodyFingerprint(body);
  return validators;
}

// The url, size and hash carry over, because a 304 brings no body. A validator the 304 does not
// repeat keeps its old value, but freshness is worked out anew: a 304 without max-age leaves it at
// 0, whatever the record held before.
HttpValidators HttpValidators::refreshedBy(const HttpResponse& notModified, int64_t now) const {
  HttpValidators refreshed = *this;
  if (auto etag = validatorOf(notModified, "ETag")) refreshed.etag = std::move(*etag);
  if (auto modified = validatorOf(notModified, "Last-Modified")) {
    refreshed.lastModified = std::move(*modified);
  }
  applyFreshness(notModified, now, refreshed);
  return refreshed;
}

// With storedAt 980 and a max-age of 60, the copy is fresh at 1039 and stale at 1040.
bool HttpValidators::isFresh(int64_t now) const {
  // A clock set back before the reply makes the copy stale rather than fresh for longer.
  return now >= storedAt && now - storedAt < maxAgeSeconds;
}

bool HttpValidators::describes(std::span<const uint8_t> body) const {
  // Comparing sizes first spares hashing a body that was cut short.
  return body.size() == bodyBytes && bodyFingerprint(body) == bodyHash;
}

// Both headers go out when both validators are known, with the text just as the server sent it. An
// empty list makes the request unconditional, and HttpRequest::acceptsStatus() then takes a 304 as
// a failure.
std::vector<HttpHeader> HttpValidators::conditionalHeaders() const {
  std::vector<HttpHeader> headers;
  if (!etag.empty()) headers.push_back({"If-None-Match", etag});
  if (!lastModified.empty()) headers.push_back({"If-Modified-Since", lastModified});
  return headers;
}

// parse() requires each of these members with these types, so the two must change together. The
// writer escapes the quotes that an ETag normally contains.
std::string HttpValidators::toJson() const {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  writer.Key("url");
  writer.String(url.c_str(), rapidjson::SizeType(url.size()));
  writer.Key("etag");
  writer.String(etag.c_str(), rapidjson::SizeType(etag.size()));
  writer.Key("lastModified");
  writer.String(lastModified.c_str(), rapidjson::SizeType(lastModified.size()));
  writer.Key("storedAt");
  writer.Int64(storedAt);
  writer.Key("maxAge");
  writer.Int64(maxAgeSeconds);
  writer.Key("bodyBytes");
  writer.Uint64(bodyBytes);
  writer.Key("bodyHash");
  writer.String(bodyHash.c_str(), rapidjson::SizeType(bodyHash.size()));
  writer.EndObject();
  return {buffer.GetString(), buffer.GetSize()};
}

// All or nothing: a record comes back only when every member is present and well typed. error is
// written only on failure.
std::optional<HttpValidators> HttpValidators::parse(std::span<const uint8_t> text,
                                                    std::string& error) {
  rapidjson::Document document;
  // The length is passed because the span need not end in a NUL.
  document.Parse(reinterpret_cast<const char*>(text.data()), text.size());
  if (document.HasParseError()) {
    error = rapidjson::GetParseError_En(document.GetParseError());
    return std::nullopt;
  }
  if (!document.IsObject()) {
    error = "not an object";
    return std::nullopt;
  }
  const char* url = textOf(document, "url");
  const char* etag = textOf(document, "etag");
  const char* lastModified = textOf(document, "lastModified");
  const char* bodyHash = textOf(document, "bodyHash");
  // IsInt64 refuses fractions and numbers held as strings.
  const auto number = [&document](const char* name) -> const rapidjson::Value* {
    const auto it = document.FindMember(name);
    return it != document.MemberEnd() && it->value.IsInt64() ? &it->value : nullptr;
  };
  const rapidjson::Value* storedAt = number("storedAt");
  const rapidjson::Value* maxAge = number("maxAge");
  const auto bytes = document.FindMember("bodyBytes");
  if (!url || !etag || !lastModified || !bodyHash || !storedAt || !maxAge ||
      bytes == document.MemberEnd() || !bytes->value.IsUint64()) {
    error = "a member is missing or of the wrong type";
    return std::nullopt;
  }
  // Checked after decoding, since a JSON escape such as \n is harmless in the file but becomes a
  // real control character here.
  if (!isValidatorText(etag) || !isValidatorText(lastModified)) {
    error = "a validator holds a control character";
    return std::nullopt;
  }
  HttpValidators validators;
  // Each text is copied into a std::string, as the pointers end with the document on return.
  validators.url = url;
  validators.etag = etag;
  validators.lastModified = lastModified;
  validators.storedAt = storedAt->GetInt64();
  validators.maxAgeSeconds = maxAge->GetInt64();
  validators.bodyBytes = bytes->value.GetUint64();
  validators.bodyHash = bodyHash;
  return validators;
}

}  // namespace engine
