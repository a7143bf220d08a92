/*
 * Tracks each GET by a numeric id from the main thread, while the transport works on threads of
 * its own. send() and answer() register a pending entry, and each reply, whether it comes from the
 * transport, a refusal or a cache, goes through receive() into the mutex-guarded inbox.
 * deliverReplies() empties that inbox on the main thread and runs a call-back only if its id is
 * still pending, so erasing the entry is all it takes to drop a reply. Handles reach the entries
 * through a weak pointer and may outlive the client.
 */
#include "engine/services/HttpClient.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/UrlHost.h"
#include "engine/services/UrlScheme.h"

namespace engine {

namespace detail {
// What handles may touch after their client is gone: nothing, once the weak pointer expires.
struct HttpClientState {
  // The url is kept for the failure log line; logsFailure is false only for entries made by
  // answer().
  struct Pending {
    std::string url;
    HttpClient::ReplyCallback onReply;
    bool logsFailure = true;
  };
  // Not owned; null once the client's destructor has run.
  HttpTransport* transport = nullptr;
  // Main thread only, so it needs no lock. Ids start at 1 and are not reused, which leaves 0 for
  // the empty handle.
  std::map<uint64_t, Pending> pending;
};
}  // namespace detail

namespace {

std::atomic<HttpClient*> currentClient{nullptr};

// An HTTP token: letters, digits and !#$%&'*+-.^_`|~.
bool isHeaderName(std::string_view name) {
  constexpr std::string_view kSymbols = "!#$%&'*+-.^_`|~";
  return !name.empty() && std::all_of(name.begin(), name.end(), [&](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || kSymbols.find(c) != kSymbols.npos;
  });
}

// Tab is the one control character a header value may hold.
bool hasControlCharacter(std::string_view value) {
  constexpr unsigned char kDelete = 0x7f;
  return std::any_of(value.begin(), value.end(), [](char c) {
    // Without the cast, a platform with signed char would see UTF-8 bytes such as 0xC3 as negative
    // and refuse them as control characters.
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\t') || byte == kDelete;
  });
}

}  // namespace

// Zeroing the source's id keeps its destructor from cancelling the request that has just moved
// here.
HttpRequestHandle::HttpRequestHandle(HttpRequestHandle&& other) noexcept
    : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}

HttpRequestHandle& HttpRequestHandle::operator=(HttpRequestHandle&& other) noexcept {
  if (this != &other) {
    // In handle_ = client->send(...), the new request is already registered when the old one is
    // dropped here.
    cancel();
    state_ = std::move(other.state_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void HttpRequestHandle::cancel() {
  const std::shared_ptr<detail::HttpClientState> state = state_.lock();
  state_.reset();
  if (!state || id_ == 0) return;
  // The transport hears of a cancel only while the entry is pending, so a delivered reply cancels
  // nothing. The id may belong to a refused or answered request that was never started. The
  // transport pointer is read after the erase, because destroying the call-back can run other
  // destructors.
  if (state->pending.erase(id_) > 0 && state->transport) state->transport->cancel(id_);
  id_ = 0;
}

bool HttpRequestHandle::isPending() const {
  const std::shared_ptr<detail::HttpClientState> state = state_.lock();
  return state && state->pending.contains(id_);
}

HttpClient::HttpClient(std::unique_ptr<HttpTransport> transport)
    : transport_(std::move(transport)), state_(std::make_shared<detail::HttpClientState>()) {
  state_->transport = transport_.get();
  transport_->setCompletion(
      [this](uint64_t id, HttpResponse response) { receive(id, std::move(response)); });
}

HttpClient::~HttpClient() {
  if (Runtime* runtime = Runtime::peekInstance()) {
    runtime->getScheduler().unscheduleUpdate(this);
  }
  // Must come before the members go: the completion captures this, and no completion runs once
  // shutdown() has returned.
  transport_->shutdown();
  if (!state_->pending.empty()) {
    Log::info("http: %zu request(s) still in flight at shutdown, replies dropped",
              state_->pending.size());
  }
  state_->transport = nullptr;
}

bool HttpClient::isFetchableUrl(std::string_view url) {
  return hasUrlScheme(url, {"http://", "https://"});
}

std::string HttpClient::refusalOf(const HttpRequest& request) {
  if (!isFetchableUrl(request.url)) return "only http and https URLs are fetched";
  // Plain http passes an httpsOnly request only when the host is loopback. The first reason found
  // is the one reported.
  if (request.httpsOnly && !hasUrlScheme(request.url, {"https://"}) &&
      !isLoopbackHost(urlHost(request.url))) {
    return "only https is fetched from other machines";
  }
  for (const HttpHeader& header : request.headers) {
    if (!isHeaderName(header.name) || hasControlCharacter(header.value)) {
      return "request header refused: " + header.name;
    }
  }
  return {};
}

HttpRequestHandle HttpClient::send(HttpRequest request, ReplyCallback onReply) {
  const uint64_t id = nextId_++;
  // The url is copied, not moved, because the request is still needed below.
  state_->pending.emplace(id, detail::HttpClientState::Pending{request.url, std::move(onReply)});
  pumpEveryFrame();
  if (std::string refusal = refusalOf(request); refusal.empty()) {
    transport_->start(id, request);
  } else {
    // A refusal waits in the inbox like a network reply, so the call-back never runs inside
    // send(), before the requester has its handle.
    receive(id, HttpResponse::failure(std::move(refusal), request.tag));
  }
  return HttpRequestHandle(state_, id);
}

HttpRequestHandle HttpClient::answer(std::string url, HttpResponse reply, ReplyCallback onReply) {
  const uint64_t id = nextId_++;
  state_->pending.emplace(
      id, detail::HttpClientState::Pending{std::move(url), std::move(onReply), false});
  pumpEveryFrame();
  receive(id, std::move(reply));
  return HttpRequestHandle(state_, id);
}

// The scheduler entry is keyed by this, the same key the destructor unschedules.
void HttpClient::pumpEveryFrame() {
  // Scheduled on every send: a runtime created since the last one (tests start afresh) gets it.
  Runtime::getInstance()->getScheduler().scheduleUpdate([this](float) { deliverReplies(); }, this,
                                                        0, false);
}

// Touches only the inbox, since it may run on a transport thread; pending belongs to the main
// thread.
void HttpClient::receive(uint64_t id, HttpResponse response) {
  const std::lock_guard lock(inboxMutex_);
  inbox_.emplace_back(id, std::move(response));
}

void HttpClient::deliverReplies() {
  std::vector<std::pair<uint64_t, HttpResponse>> arrived;
  {
    const std::lock_guard lock(inboxMutex_);
    // Swapping lets the call-backs run without the lock. One that sends a refused request
    // re-enters receive(), which would deadlock on a held mutex; its reply then waits for the next
    // delivery.
    arrived.swap(inbox_);
  }
  for (auto& [id, response] : arrived) {
    // A call-back may cancel other requests or send new ones, so each entry is looked up afresh.
    const auto it = state_->pending.find(id);
    if (it == state_->pending.end()) continue;
    // Moved out and erased before the call: the handle already reads as not pending, and a
    // call-back that destroys its own handle neither cancels the transfer nor destroys the
    // function being run.
    detail::HttpClientState::Pending pending = std::move(it->second);
    state_->pending.erase(it);
    if (!response.succeeded && pending.logsFailure) {
      Log::warning("http: GET %s failed (status %ld): %s", pending.url.c_str(),
                   response.responseCode, response.errorBuffer.c_str());
    }
    if (pending.onReply) pending.onReply(response);
  }
}

size_t HttpClient::pendingCount() const { return state_->pending.size(); }

HttpClient* HttpClient::current() { return currentClient.load(); }
void HttpClient::setCurrent(HttpClient* client) { currentClient.store(client); }

}  // namespace engine
