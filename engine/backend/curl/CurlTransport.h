#pragma once
// The HTTP transport on libcurl. Implements: GET over http and https (also on redirects, at most
// the request's maxRedirects; https only on redirects of an httpsOnly request), the request's
// own headers, the final reply's headers, TLS with peer and host verification, connect,
// low-speed and total timeouts, body and header caps counted as the bytes arrive, cancellation
// and shutdown with transfers in flight. Not implemented: request bodies, cookies, compression.
//
// libcurl is opened and set up on the worker thread, which the first start() starts: a run that
// sends nothing never loads it, and the load (libcurl and its thirty libraries, over 10 ms) does
// not hold up the frame that sends the first request. Requests started meanwhile wait in the
// queue. The worker runs a curl multi handle; start() and cancel() queue work for it and wake it.
// Completions run on the worker thread, except those of requests started once libcurl is known
// to be unusable: they fail at once, in start(), and why was logged once. libcurl never raises
// signals here (CURLOPT_NOSIGNAL), so it is safe in a multi-threaded program.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/services/HttpTransport.h"

namespace engine {

class CurlLibrary;

class CurlTransport : public HttpTransport {
 public:
  // Runs on the worker thread; null when libcurl is unusable, and it logged why.
  using LibraryOpener = std::function<const CurlLibrary*()>;

  // On the system's libcurl (CurlLibrary::get).
  static std::unique_ptr<CurlTransport> create();
  // On what openLibrary gives: tests stand in for a missing or slow library.
  static std::unique_ptr<CurlTransport> create(LibraryOpener openLibrary);
  ~CurlTransport() override;

  void setCompletion(Completion completion) override;
  void start(uint64_t id, const HttpRequest& request) override;
  void cancel(uint64_t id) override;
  void shutdown() override;

  // One transfer in flight; defined and used by the source file only.
  struct Transfer;

 private:
  explicit CurlTransport(LibraryOpener openLibrary);
  // On the worker thread: opens libcurl and makes the multi handle; false when it cannot, or
  // when shutdown came during the load.
  bool setUp();
  // On the worker thread when set-up failed: every request, queued or to come, fails.
  void failForGood();
  void run();
  void takeQueuedWork(bool& stopping);
  void finish(Transfer& transfer, int curlResult);
  void drop(uint64_t id);
  void wake();

  LibraryOpener openLibrary_;
  const CurlLibrary* curl_ = nullptr;  // written by the worker before multi_
  Completion completion_;
  std::thread worker_;
  std::mutex mutex_;
  void* multi_ = nullptr;  // CURLM*, kept out of this header; set under mutex_ once, by the worker
  std::vector<std::pair<uint64_t, HttpRequest>> queued_;
  std::vector<uint64_t> cancelled_;
  bool stopping_ = false;
  bool unusable_ = false;
  std::map<uint64_t, std::unique_ptr<Transfer>> active_;  // worker thread only
};

}  // namespace engine
