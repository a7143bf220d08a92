#pragma once
// The engine's asynchronous HTTP GET client. A transport (libcurl in the desktop and Android
// builds, a scripted one in unit tests) moves the bytes on its own thread; replies come back on the
// main thread, during the frame after they arrive, through the call-back given to send().
//
//   handle_ = client->send({.url = url, .limits = {.maxBodyBytes = HttpLimits::kImageBytes}},
//                          [this](const HttpResponse& reply) { onImage(reply); });
//
// The handle is the requester's claim on the reply: destroying it (or cancel()) drops the reply
// and stops the transfer, so a requester that keeps its handle as a member can capture `this`
// safely. A request the client will not send (a URL that is not http or https, plain http when
// the request asks for https only and the host is not this machine, a header that could smuggle
// in others) fails, delivered like any other reply. Every failure is logged once here, with the
// URL and the reason.
//
// Destroying the client shuts the transport down with requests still in flight and drops their
// replies. Main thread only (the transport's completion is the one cross-thread entry).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/services/HttpRequest.h"
#include "engine/services/HttpTransport.h"

namespace engine {

class HttpClient;

namespace detail {
struct HttpClientState;
}

// Move-only; an empty handle (default-constructed or moved from) does nothing.
class HttpRequestHandle {
 public:
  HttpRequestHandle() = default;
  HttpRequestHandle(HttpRequestHandle&& other) noexcept;
  HttpRequestHandle& operator=(HttpRequestHandle&& other) noexcept;
  HttpRequestHandle(const HttpRequestHandle&) = delete;
  HttpRequestHandle& operator=(const HttpRequestHandle&) = delete;
  ~HttpRequestHandle() { cancel(); }

  // Drops the reply if it has not been delivered yet.
  void cancel();
  // True until the reply has been delivered or dropped.
  bool isPending() const;

 private:
  friend class HttpClient;
  HttpRequestHandle(std::weak_ptr<detail::HttpClientState> state, uint64_t id)
      : state_(std::move(state)), id_(id) {}

  std::weak_ptr<detail::HttpClientState> state_;
  uint64_t id_ = 0;
};

class HttpClient {
 public:
  using ReplyCallback = std::function<void(const HttpResponse& reply)>;

  explicit HttpClient(std::unique_ptr<HttpTransport> transport);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  [[nodiscard]] HttpRequestHandle send(HttpRequest request, ReplyCallback onReply);
  // Delivers reply for url like a transport's, at the next delivery, without sending anything:
  // a cache in front of the client answers through the same path as the network. Not logged
  // here, failure or not: the caller says why it answered.
  [[nodiscard]] HttpRequestHandle answer(std::string url, HttpResponse reply,
                                         ReplyCallback onReply);

  // Runs the call-backs of the replies that have arrived. The client calls it every frame from
  // the director's scheduler once a request was sent; tests without a frame loop call it directly.
  void deliverReplies();
  // Requests sent whose reply has not been delivered or dropped.
  size_t pendingCount() const;

  // http:// or https:// (case-insensitive) followed by something.
  static bool isFetchableUrl(std::string_view url);
  // Why the client will not send request, or empty when it will.
  static std::string refusalOf(const HttpRequest& request);

  // The engine's current client, or nullptr (no network: the game sends nothing). Not owned: a
  // host installs its own through Installed (engine/services/Installed.h), which takes it out
  // again.
  static HttpClient* current();

 private:
  // Set only through Installed.
  template <class Service>
  friend class Installed;
  static void setCurrent(HttpClient* client);

  void receive(uint64_t id, HttpResponse response);  // any thread
  void pumpEveryFrame();

  std::unique_ptr<HttpTransport> transport_;
  std::shared_ptr<detail::HttpClientState> state_;
  std::mutex inboxMutex_;
  std::vector<std::pair<uint64_t, HttpResponse>> inbox_;
  uint64_t nextId_ = 1;
};

}  // namespace engine
