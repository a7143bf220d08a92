#pragma once
// The HTTP transport on libcurl. Implements: GET over http and https (also on redirects, at most
// the request's maxRedirects), TLS with peer and host verification, connect, low-speed and total
// timeouts, a body cap counted as the bytes arrive, cancellation and shutdown with transfers in
// flight. Not implemented: request bodies, headers, cookies, compression.
//
// One worker thread runs a curl multi handle; start() and cancel() queue work for it and wake it.
// Completions run on the worker thread. libcurl never raises signals here (CURLOPT_NOSIGNAL), so
// it is safe in a multi-threaded program.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/services/HttpTransport.h"

namespace engine {

class CurlTransport : public HttpTransport {
 public:
  // Null with a log line when libcurl cannot be set up.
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
  bool init();
  void run();
  void takeQueuedWork(bool& stopping);
  void finish(Transfer& transfer, int curlResult);
  void drop(uint64_t id);
  void wake();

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
