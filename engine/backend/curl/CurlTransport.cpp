/*
 * Runs HTTP requests on one worker thread around a curl multi handle. start and cancel put work in
 * queues under mutex_ and wake the worker, which swaps the queues out each round, turns requests
 * into Transfers, drives them and passes each ended one to finish, where the response is built and
 * the completion called. active_ and the easy handles belong to the worker alone and need no lock.
 * completion_ is read without the lock, so setCompletion has to come before the first start.
 * shutdown raises stopping_ and joins the worker, after which the destructor can free the multi
 * handle.
 */
#include "engine/backend/curl/CurlTransport.h"

#include <string>

#include "engine/backend/curl/CurlLibrary.h"
#include "engine/base/Log.h"
#include "engine/services/HttpText.h"

namespace engine {

// libcurl holds this object's address as callback data, error buffer and private pointer, so it
// must not move while the easy handle lives; hence the unique_ptr in active_.
struct CurlTransport::Transfer {
  explicit Transfer(const CurlLibrary& library) : curl(library) {}

  const CurlLibrary& curl;
  uint64_t id = 0;
  CURL* easy = nullptr;
  curl_slist* requestHeaders = nullptr;
  HttpRequest request;
  // Set just before onBodyBytes aborts, so that finish can name the limit instead of reporting
  // libcurl's write error.
  bool overflowed = false;
  std::vector<uint8_t> body;
  bool headersOverflowed = false;
  size_t headerBytes = 0;  // of the reply under way; a redirect's next reply starts again
  std::vector<HttpHeader> headers;
  char error[CURL_ERROR_SIZE] = {};

  // The easy handle goes first because it still refers to the header list. Either pointer may be
  // null when set-up stopped halfway.
  ~Transfer() {
    if (easy) curl.easy_cleanup(easy);
    if (requestHeaders) curl.slist_free_all(requestHeaders);
  }
};

namespace {

// The longest one poll may sleep; wake() cuts it short.
constexpr int kPollMilliseconds = 1000;
constexpr const char* kUnusable = "libcurl could not be set up";

CURLM* multiOf(void* multi) { return static_cast<CURLM*>(multi); }

// Counting here, not only through CURLOPT_MAXFILESIZE, because a server may send no length or a
// false one. Returning less than given makes libcurl abort the transfer.
size_t onBodyBytes(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<CurlTransport::Transfer*>(user);
  const size_t bytes = size * count;
  // A chunk that would pass the cap is refused whole: with a cap of 1000 and 900 bytes held, 100
  // more are taken but 101 abort the transfer.
  if (transfer.body.size() + bytes > transfer.request.limits.maxBodyBytes) {
    transfer.overflowed = true;
    return 0;
  }
  transfer.body.insert(transfer.body.end(), data, data + bytes);
  return bytes;
}

// One header line at a time, status lines and the blank line that ends a reply included. Every
// reply (each redirect, a 100 Continue) starts with its status line, which clears what the one
// before it sent, so the final reply's headers are what remain.
size_t onHeaderLine(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<CurlTransport::Transfer*>(user);
  const size_t bytes = size * count;
  const std::string_view line(data, bytes);
  if (line.starts_with("HTTP/")) {
    transfer.headers.clear();
    transfer.headerBytes = 0;
  }
  transfer.headerBytes += bytes;
  if (transfer.headerBytes > transfer.request.limits.maxHeaderBytes) {
    transfer.headersOverflowed = true;
    return 0;
  }
  if (line.starts_with("HTTP/")) return bytes;
  // Tested before the search for a colon, since folded text may contain one and would then pass
  // for a header of its own.
  if ((line.starts_with(" ") || line.starts_with("\t")) && !transfer.headers.empty()) {
    // An obsolete folded line continues the header before it.
    transfer.headers.back().value += " ";
    transfer.headers.back().value += trimmedHttpSpace(line);
    return bytes;
  }
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos || colon == 0) return bytes;  // the blank line, or noise
  // Only the first colon splits, so "Time: 10:30" gives the name "Time" and the value "10:30".
  transfer.headers.push_back({std::string(trimmedHttpSpace(line.substr(0, colon))),
                              std::string(trimmedHttpSpace(line.substr(colon + 1)))});
  return bytes;
}

// Timeouts go from seconds to milliseconds, so 10 becomes 10000. A low-speed time below 1 is
// raised to 1, because 0 would turn libcurl's low-speed check off.
bool setUpEasy(CurlTransport::Transfer& transfer) {
  const CurlLibrary& curl = transfer.curl;
  CURL* easy = transfer.easy;
  const HttpRequest& request = transfer.request;
  const HttpLimits& limits = request.limits;
  bool ok = true;
  // One refused option makes ok false for good, though the later ones are still tried. The request
  // then fails rather than going out without, say, a size cap or host verification.
  auto set = [&ok](CURLcode code) { ok = ok && code == CURLE_OK; };
  for (const HttpHeader& header : request.headers) {
    const std::string line = header.name + ": " + header.value;
    // On failure slist_append returns null and leaves the old list alone, so requestHeaders keeps
    // it for the destructor to free.
    curl_slist* longer = curl.slist_append(transfer.requestHeaders, line.c_str());
    if (!longer) return false;
    transfer.requestHeaders = longer;
  }
  // The client let plain http through only to this machine; a redirect must not leave https.
  const char* redirectProtocols = request.httpsOnly ? "https" : "http,https";
  set(curl.easy_setopt(easy, CURLOPT_URL, request.url.c_str()));
  set(curl.easy_setopt(easy, CURLOPT_HTTPGET, 1L));
  set(curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https"));
  set(curl.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, redirectProtocols));
  if (transfer.requestHeaders) {
    set(curl.easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.requestHeaders));
  }
  set(curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L));
  set(curl.easy_setopt(easy, CURLOPT_MAXREDIRS, long(limits.maxRedirects)));
  set(curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(limits.connectSeconds * 1000)));
  set(curl.easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond));
  set(curl.easy_setopt(easy, CURLOPT_LOW_SPEED_TIME,
                       long(limits.lowSpeedSeconds < 1 ? 1 : limits.lowSpeedSeconds)));
  set(curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(limits.totalSeconds * 1000)));
  set(curl.easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxBodyBytes)));
  set(curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L));
  set(curl.easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L));
  set(curl.easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L));
  set(curl.easy_setopt(easy, CURLOPT_USERAGENT, "numbers"));
  set(curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBodyBytes));
  set(curl.easy_setopt(easy, CURLOPT_WRITEDATA, &transfer));
  set(curl.easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeaderLine));
  set(curl.easy_setopt(easy, CURLOPT_HEADERDATA, &transfer));
  set(curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.error));
  set(curl.easy_setopt(easy, CURLOPT_PRIVATE, &transfer));
  return ok;
}

}  // namespace

std::unique_ptr<CurlTransport> CurlTransport::create() { return create(&CurlLibrary::get); }

std::unique_ptr<CurlTransport> CurlTransport::create(LibraryOpener openLibrary) {
  return std::unique_ptr<CurlTransport>(new CurlTransport(std::move(openLibrary)));
}

CurlTransport::CurlTransport(LibraryOpener openLibrary) : openLibrary_(std::move(openLibrary)) {}

// With the worker joined, multi_ and curl_ can be read without the lock. A non-null multi_ also
// means global_init succeeded, so the cleanup is balanced.
CurlTransport::~CurlTransport() {
  shutdown();
  if (multi_) {
    curl_->multi_cleanup(multiOf(multi_));
    curl_->global_cleanup();
  }
}

void CurlTransport::setCompletion(Completion completion) { completion_ = std::move(completion); }

// worker_ is not guarded by mutex_, so calls to start and shutdown must not overlap. After
// shutdown a request is dropped without a completion.
void CurlTransport::start(uint64_t id, const HttpRequest& request) {
  bool unusable = false;
  {
    const std::lock_guard lock(mutex_);
    if (stopping_) return;
    unusable = unusable_;
    // The flag is read and the request queued under one lock, and failForGood sets the flag and
    // empties the queue under one lock too. A request is thus either failed there or refused here,
    // never stranded.
    if (!unusable) queued_.emplace_back(id, request);
  }
  if (unusable) {
    completion_(id, HttpResponse::failure(kUnusable, request.tag));
    return;
  }
  if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
  wake();
}

// A dropped request gets no completion, but one that ends before the worker sees the cancel still
// does. An unknown id is ignored.
void CurlTransport::cancel(uint64_t id) {
  {
    const std::lock_guard lock(mutex_);
    cancelled_.push_back(id);
  }
  wake();
}

// Work the worker still holds when it sees the flag ends without a completion. Must not be called
// from a completion on the worker, which cannot join itself. A second call does nothing more, so
// the destructor may repeat it.
void CurlTransport::shutdown() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake();
  // During the load this waits for it to end (it cannot be interrupted); the rest of the set-up
  // is then skipped.
  if (worker_.joinable()) worker_.join();
}

void CurlTransport::wake() {
  // Before the multi handle exists the worker is still setting up and takes the queue after.
  const std::lock_guard lock(mutex_);
  // A wakeup sent while the worker is not polling makes its next poll return at once, so work
  // queued just before the poll does not wait out the timeout.
  if (multi_) curl_->multi_wakeup(multiOf(multi_));
}

bool CurlTransport::setUp() {
  curl_ = openLibrary_();
  if (!curl_) return false;  // the opener logged why
  {
    const std::lock_guard lock(mutex_);
    if (stopping_) return false;
  }
  // Thread-safe from 7.84 on; the program calls it before any other curl use.
  if (const CURLcode code = curl_->global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
    Log::error("http: libcurl set-up failed: %s", curl_->easy_strerror(code));
    return false;
  }
  CURLM* multi = curl_->multi_init();
  if (!multi) {
    Log::error("http: libcurl multi handle could not be created");
    // Undone here because the destructor calls global_cleanup only when multi_ is set.
    curl_->global_cleanup();
    return false;
  }
  // Published last: wake() and the destructor take a non-null multi_ as the sign that curl_ is
  // ready to use.
  const std::lock_guard lock(mutex_);
  multi_ = multi;
  return true;
}

void CurlTransport::failForGood() {
  std::vector<std::pair<uint64_t, HttpRequest>> queued;
  {
    const std::lock_guard lock(mutex_);
    unusable_ = true;
    // setUp also returns false when shutdown came during the load; the queued requests are then
    // left without completions.
    if (stopping_) return;
    queued.swap(queued_);
  }
  // Called with the lock released, since a completion may call start or cancel, which take it.
  for (const auto& [id, request] : queued) {
    completion_(id, HttpResponse::failure(kUnusable, request.tag));
  }
}

void CurlTransport::run() {
  if (!setUp()) {
    failForGood();
    return;
  }
  // Read without the lock, as this thread is the one that wrote it.
  CURLM* multi = multiOf(multi_);
  bool reportedPollError = false;
  for (;;) {
    bool stopping = false;
    takeQueuedWork(stopping);
    if (stopping) break;
    int running = 0;
    curl_->multi_perform(multi, &running);
    while (CURLMsg* message = curl_->multi_info_read(multi, &running)) {
      if (message->msg != CURLMSG_DONE) continue;
      Transfer* transfer = nullptr;
      curl_->easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
      // Copied out first: finish removes the easy handle from the multi handle, after which the
      // message is no longer valid.
      const CURLcode result = message->data.result;
      if (transfer) finish(*transfer, result);
    }
    const CURLMcode polled = curl_->multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
    // Logged once only, since a lasting error would otherwise add a line each round.
    if (polled != CURLM_OK && !reportedPollError) {
      reportedPollError = true;
      Log::error("http: curl_multi_poll failed: %s", curl_->multi_strerror(polled));
    }
  }
  // Handles leave the multi handle before clear() runs the Transfer destructors, which clean them
  // up.
  for (auto& [id, transfer] : active_) curl_->multi_remove_handle(multi, transfer->easy);
  active_.clear();
}

// Swapping the queues out keeps the lock short, and the libcurl calls and completions below run
// without it.
void CurlTransport::takeQueuedWork(bool& stopping) {
  std::vector<std::pair<uint64_t, HttpRequest>> queued;
  std::vector<uint64_t> cancelled;
  {
    const std::lock_guard lock(mutex_);
    queued.swap(queued_);
    cancelled.swap(cancelled_);
    stopping = stopping_;
  }
  if (stopping) return;
  // This pass ends transfers from earlier rounds. For start(7) and cancel(7) in one batch it finds
  // nothing; the loop adds 7 and the last pass drops it before multi_perform has sent anything.
  for (const uint64_t id : cancelled) drop(id);
  for (auto& [id, request] : queued) {
    auto transfer = std::make_unique<Transfer>(*curl_);
    transfer->id = id;
    transfer->request = std::move(request);
    transfer->easy = curl_->easy_init();
    if (!transfer->easy || !setUpEasy(*transfer) ||
        curl_->multi_add_handle(multiOf(multi_), transfer->easy) != CURLM_OK) {
      // The tag comes from transfer->request because request was moved from. The Transfer frees
      // its handles as the iteration ends.
      completion_(id,
                  HttpResponse::failure("the request could not be set up", transfer->request.tag));
      continue;
    }
    // Ids must be distinct among live requests, as active_ holds one Transfer for each.
    active_.emplace(id, std::move(transfer));
  }
  // A cancel may name a request that was queued in the same batch.
  for (const uint64_t id : cancelled) drop(id);
}

// Removes the handle from the multi handle before erasing, because erasing cleans it up. Finding
// nothing is normal: the request may have completed already.
void CurlTransport::drop(uint64_t id) {
  const auto it = active_.find(id);
  if (it == active_.end()) return;
  curl_->multi_remove_handle(multiOf(multi_), it->second->easy);
  active_.erase(it);
}

// The caps are tested before curlResult, since exceeding them also shows up there as an error. A
// reply that declares too great a length is stopped by libcurl itself and takes the third branch.
// Failures keep the status and headers but leave the body out.
void CurlTransport::finish(Transfer& transfer, int curlResult) {
  // Stays 0 when no reply arrived.
  long status = 0;
  curl_->easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
  HttpResponse response;
  response.responseCode = status;
  response.tag = transfer.request.tag;
  response.headers = std::move(transfer.headers);
  const HttpLimits& limits = transfer.request.limits;
  if (transfer.overflowed) {
    response.errorBuffer = "reply body exceeds " + std::to_string(limits.maxBodyBytes) + " bytes";
  } else if (transfer.headersOverflowed) {
    response.errorBuffer =
        "reply headers exceed " + std::to_string(limits.maxHeaderBytes) + " bytes";
  } else if (curlResult != CURLE_OK) {
    response.errorBuffer = transfer.error[0]
                               ? transfer.error
                               : curl_->easy_strerror(static_cast<CURLcode>(curlResult));
  } else if (!transfer.request.acceptsStatus(status)) {
    response.errorBuffer = "HTTP status " + std::to_string(status);
  } else {
    response.succeeded = true;
    response.body = std::move(transfer.body);
  }
  // Copied because the erase below destroys the transfer that holds it.
  const uint64_t id = transfer.id;
  curl_->multi_remove_handle(multiOf(multi_), transfer.easy);
  active_.erase(id);  // transfer is gone from here on
  completion_(id, std::move(response));
}

}  // namespace engine
