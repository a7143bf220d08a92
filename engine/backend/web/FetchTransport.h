#pragma once
// The HTTP transport of the browser build, on the page's fetch(). Same limits as the desktop's
// libcurl transport, as far as a page can see them:
// - only http and https, the request's address checked before it is sent and the final one
//   (after redirects) checked again;
// - the body cap counted as the bytes arrive (a false or missing length does not matter), and a
//   declared length past the cap refused before any byte is read;
// - the total time-out, and the low-speed rule (below lowSpeedBytesPerSecond for
//   lowSpeedSeconds) from the moment the request is sent, which also ends a connection that is
//   never made: a page cannot tell connecting from waiting, so connectSeconds has no rule of its
//   own;
// - redirects: none when maxRedirects is 0; otherwise the browser follows them itself, at most
//   20, and tells only whether it did (the count of a chain is not visible to a page).
// No cookies or other credentials are sent. The browser's own HTTP cache is bypassed: what is
// kept is the client's business.
//
// Everything runs on the page's one thread: start() returns at once, and completions come from
// the browser's event loop between frames. A cross-origin feed must send CORS headers.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/services/HttpTransport.h"

namespace engine {

class FetchTransport final : public HttpTransport {
 public:
  static std::unique_ptr<FetchTransport> create();
  ~FetchTransport() override;
  FetchTransport(const FetchTransport&) = delete;
  FetchTransport& operator=(const FetchTransport&) = delete;

  void setCompletion(Completion completion) override;
  void start(uint64_t id, const HttpRequest& request) override;
  void cancel(uint64_t id) override;
  void shutdown() override;

  // From FetchTransport.js when a transfer ends, for a request still in flight.
  void finish(uint64_t id, HttpResponse response);

 private:
  FetchTransport() = default;

  Completion completion_;
  std::map<uint64_t, std::string> inFlight_;  // id -> the request's tag
  bool stopped_ = false;
};

}  // namespace engine
