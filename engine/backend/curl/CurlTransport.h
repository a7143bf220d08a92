#pragma once
// The HTTP transport on libcurl. Implements: GET over http and https (also on redirects, at most
// the request's maxRedirects), TLS with peer and host verification, connect, low-speed and total
// timeouts, a body cap counted as the bytes arrive, cancellation and shutdown with transfers in
// flight. Not implemented: request bodies, headers, cookies, compression.
//
// libcurl is opened and set up at the first start(), not before: a run that sends nothing never
// loads it. One worker thread, started then, runs a curl multi handle; start() and cancel() queue
// work for it and wake it. Completions run on the worker thread, except that of a request started
// when libcurl could not be set up: it fails at once, in start(), and the set-up was logged once.
// libcurl never raises signals here (CURLOPT_NOSIGNAL), so it is safe in a multi-threaded program.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/services/HttpTransport.h"

namespace engine {

struct CurlLibrary;

class CurlTransport : public HttpTransport {
 public:
  static std::unique_ptr<CurlTransport> create();
  ~CurlTransport() override;

  void setCompletion(Completion completion) override;
  void start(uint64_t id, const HttpRequest& request) override;
  void cancel(uint64_t id) override;
  void shutdown() override;

  // One transfer in flight; defined and used by the source file only.
  struct Transfer;

 private:
  CurlTransport() = default;
  // Opens libcurl and starts the worker the first time; false from then on when that failed.
  bool setUp();
  void run();
  void takeQueuedWork(bool& stopping);
  void finish(Transfer& transfer, int curlResult);
  void drop(uint64_t id);
  void wake();

  const CurlLibrary* curl_ = nullptr;
  bool setUpTried_ = false;
  void* multi_ = nullptr;  // CURLM*, kept out of this header
  Completion completion_;
  std::thread worker_;
  std::mutex mutex_;
  std::vector<std::pair<uint64_t, HttpRequest>> queued_;
  std::vector<uint64_t> cancelled_;
  bool stopping_ = false;
  std::map<uint64_t, std::unique_ptr<Transfer>> active_;  // worker thread only
};

}  // namespace engine
