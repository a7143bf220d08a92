#pragma once
// A transport that answers on command, for unit tests of the HTTP client and its users: the test
// sees every request started and cancelled, and completes them when it chooses, optionally from
// another thread as the real transport does.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/services/HttpTransport.h"

namespace engine::testing {

class ScriptedTransport : public HttpTransport {
 public:
  struct Log {
    std::map<uint64_t, HttpRequest> started;
    std::vector<uint64_t> cancelled;
    bool shutDown = false;
  };

  // log outlives the transport, so tests can read it after the client is gone.
  explicit ScriptedTransport(Log& log) : log_(log) {}

  void setCompletion(Completion completion) override { completion_ = std::move(completion); }
  void start(uint64_t id, const HttpRequest& request) override { log_.started[id] = request; }
  void cancel(uint64_t id) override { log_.cancelled.push_back(id); }
  void shutdown() override { log_.shutDown = true; }

  // Completes the request id with the response.
  void complete(uint64_t id, HttpResponse response) { completion_(id, std::move(response)); }
  // Completes the request id as a server answering status would, judged as the real transport
  // judges it (a 304 succeeds only for a conditional request).
  void answer(uint64_t id, long status, std::string body = {},
              std::vector<HttpHeader> headers = {}) {
    const HttpRequest& request = log_.started.at(id);
    HttpResponse response;
    response.responseCode = status;
    response.tag = request.tag;
    response.headers = std::move(headers);
    response.succeeded = request.acceptsStatus(status);
    if (response.succeeded) {
      response.body.assign(body.begin(), body.end());
    } else {
      response.errorBuffer = "HTTP status " + std::to_string(status);
    }
    completion_(id, std::move(response));
  }

  static HttpResponse ok(std::string body, std::vector<HttpHeader> headers = {}) {
    HttpResponse response;
    response.succeeded = true;
    response.responseCode = 200;
    response.body.assign(body.begin(), body.end());
    response.headers = std::move(headers);
    return response;
  }

 private:
  Log& log_;
  Completion completion_;
};

}  // namespace engine::testing
