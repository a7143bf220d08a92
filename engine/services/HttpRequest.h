#pragma once
// What the HTTP client sends and what it hands back. Every request is a GET, optionally with
// headers of its own (the validators of a conditional request: If-None-Match, If-Modified-Since).
//
// The limits guard against servers we do not control: a reply body past maxBodyBytes, headers
// past maxHeaderBytes, a peer that stops sending (below lowSpeedBytesPerSecond for
// lowSpeedSeconds), or a transfer that runs past totalSeconds ends the request as failed. Only
// http and https are fetched, also on redirects; a request with httpsOnly set is fetched only
// over https (also on redirects), except plain http to this machine (loopback).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct HttpLimits {
  static constexpr size_t kDocumentBytes = size_t{1} << 20;
  static constexpr size_t kImageBytes = size_t{8} << 20;
  static constexpr size_t kHeaderBytes = size_t{64} << 10;

  size_t maxBodyBytes = kDocumentBytes;
  size_t maxHeaderBytes = kHeaderBytes;
  int maxRedirects = 5;
  double connectSeconds = 10;
  long lowSpeedBytesPerSecond = 64;
  double lowSpeedSeconds = 15;
  double totalSeconds = 60;
};

struct HttpHeader {
  std::string name;
  std::string value;

  bool operator==(const HttpHeader&) const = default;
};

// The first header named name (ASCII case-insensitive), or nothing.
std::optional<std::string_view> findHeader(const std::vector<HttpHeader>& headers,
                                           std::string_view name);

struct HttpRequest {
  std::string url;
  std::string tag;  // for logs; handed back in the response
  HttpLimits limits;
  // Sent as they are. The client refuses a request whose name is not an HTTP token or whose
  // value holds a control character (CR, LF, NUL...), so stored text cannot add headers.
  std::vector<HttpHeader> headers;
  bool httpsOnly = false;

  // Carries If-None-Match or If-Modified-Since: a 304 reply is then an answer, not a failure.
  bool isConditional() const;
  // What counts as success for this request: 2xx, or 304 when it is conditional.
  bool acceptsStatus(long status) const;
};

struct HttpResponse {
  // A status acceptsStatus() takes, with the whole body inside the limits. A 304 has no body:
  // what the requester holds is still current.
  bool succeeded = false;
  long responseCode = 0;    // 0 when no HTTP status was received
  std::string errorBuffer;  // why it failed; empty on success
  std::vector<uint8_t> body;
  // The final reply's headers (after redirects), in the order received, names as sent. Also
  // filled on a failure when a reply came.
  std::vector<HttpHeader> headers;
  std::string tag;

  bool notModified() const { return succeeded && responseCode == kNotModified; }
  std::optional<std::string_view> header(std::string_view name) const {
    return findHeader(headers, name);
  }

  static constexpr long kNotModified = 304;

  static HttpResponse failure(std::string error, std::string tag, long status = 0) {
    HttpResponse response;
    response.responseCode = status;
    response.errorBuffer = std::move(error);
    response.tag = std::move(tag);
    return response;
  }
};

}  // namespace engine
