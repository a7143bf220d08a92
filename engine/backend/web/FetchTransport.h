#pragma once
// The HTTP transport of the browser build, on the page's fetch(). Same limits as the desktop's
// libcurl transport, as far as a page can see them:
// - only http and https, the request's address checked before it is sent and the final one
//   (after redirects) checked again; an httpsOnly request's final address must be https too
//   (or this machine);
// - the request's own headers sent as they are (the validators of a conditional request: a 304
//   is then its answer), the final reply's headers handed back, at most maxHeaderBytes of them;
// - the body cap counted as the bytes arrive (a false or missing length does not matter), and a
//   declared length past the cap refused before any byte is read;
// - the total time-out, and the low-speed rule (below lowSpeedBytesPerSecond for
//   lowSpeedSeconds) from the moment the request is sent, which also ends a connection that is
//   never made: a page cannot tell connecting from waiting, so connectSeconds has no rule of its
//   own;
// - redirects: none when maxRedirects is 0; otherwise the browser follows them itself, at most
//   20, and tells only whether it did (the count of a chain is not visible to a page).
// No cookies or other credentials are sent. The browser's own HTTP cache is bypassed: what is
// kept is the client's business. A page sees only the reply headers CORS lets it (the feed
// server exposes ETag), and sees their names in lower case.
//
// Everything runs on the page's one thread: start() returns at once, and completions come from
// the browser's event loop between frames. A cross-origin feed must send CORS headers.
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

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

  // What the page's fetch() gave for a request (FetchTransport.js): the final address, the
  // status (0: no reply), the reply's headers as "name: value" lines, the body, and why the
  // transfer failed (empty when it did not). The limits and the status are judged here.
  struct Outcome {
    std::string finalUrl;
    long status = 0;
    std::string_view headerLines;
    std::vector<uint8_t> body;
    std::string transferError;
  };
  void finish(uint64_t id, Outcome outcome);

 private:
  FetchTransport() = default;
  static HttpResponse judge(const HttpRequest& request, Outcome outcome);

  Completion completion_;
  std::map<uint64_t, HttpRequest> inFlight_;
  bool stopped_ = false;
};

}  // namespace engine
