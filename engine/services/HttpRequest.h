#pragma once
// What the HTTP client sends and what it hands back. Every request is a plain GET.
//
// The limits guard against servers we do not control: a reply body past maxBodyBytes, a peer that
// stops sending (below lowSpeedBytesPerSecond for lowSpeedSeconds), or a transfer that runs past
// totalSeconds ends the request as failed. Only http and https are fetched, also on redirects.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpLimits {
  static constexpr size_t kDocumentBytes = size_t{1} << 20;
  static constexpr size_t kImageBytes = size_t{8} << 20;

  size_t maxBodyBytes = kDocumentBytes;
  int maxRedirects = 5;
  double connectSeconds = 10;
  long lowSpeedBytesPerSecond = 64;
  double lowSpeedSeconds = 15;
  double totalSeconds = 60;
};

struct HttpRequest {
  std::string url;
  std::string tag;  // for logs; handed back in the response
  HttpLimits limits;
};

struct HttpResponse {
  bool succeeded = false;   // a 2xx status with the whole body inside the limits
  long responseCode = 0;    // 0 when no HTTP status was received
  std::string errorBuffer;  // why it failed; empty on success
  std::vector<uint8_t> body;
  std::string tag;

  static HttpResponse failure(std::string error, std::string tag, long status = 0) {
    HttpResponse response;
    response.responseCode = status;
    response.errorBuffer = std::move(error);
    response.tag = std::move(tag);
    return response;
  }
};

}  // namespace engine
