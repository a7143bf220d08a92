#include "engine/backend/web/FetchTransport.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

// FetchTransport.js. Ids travel as doubles (exact below 2^53): the page has no 64-bit integers
// at this boundary.
extern "C" {
void numbers_fetch_start(engine::FetchTransport* transport, double id, const char* url,
                         double maxBodyBytes, int maxRedirects, double lowSpeedBytesPerSecond,
                         double lowSpeedSeconds, double totalSeconds);
void numbers_fetch_cancel(engine::FetchTransport* transport, double id);
void numbers_fetch_shutdown(engine::FetchTransport* transport);
}

namespace engine {

std::unique_ptr<FetchTransport> FetchTransport::create() {
  return std::unique_ptr<FetchTransport>(new FetchTransport());
}

FetchTransport::~FetchTransport() { shutdown(); }

void FetchTransport::setCompletion(Completion completion) { completion_ = std::move(completion); }

void FetchTransport::start(uint64_t id, const HttpRequest& request) {
  if (stopped_) return;
  inFlight_.emplace(id, request.tag);
  const HttpLimits& limits = request.limits;
  numbers_fetch_start(this, double(id), request.url.c_str(), double(limits.maxBodyBytes),
                      limits.maxRedirects, double(limits.lowSpeedBytesPerSecond),
                      limits.lowSpeedSeconds, limits.totalSeconds);
}

void FetchTransport::cancel(uint64_t id) {
  if (inFlight_.erase(id) > 0) numbers_fetch_cancel(this, double(id));
}

void FetchTransport::shutdown() {
  if (stopped_) return;
  stopped_ = true;
  inFlight_.clear();
  numbers_fetch_shutdown(this);
}

void FetchTransport::finish(uint64_t id, HttpResponse response) {
  const auto found = inFlight_.find(id);
  if (found == inFlight_.end()) return;
  response.tag = std::move(found->second);
  inFlight_.erase(found);
  completion_(id, std::move(response));
}

}  // namespace engine

// From FetchTransport.js: the outcome of one transfer. body (may be null) was allocated with
// malloc and is taken over here; error is empty on success.
extern "C" EMSCRIPTEN_KEEPALIVE void numbers_fetch_finished(engine::FetchTransport* transport,
                                                            double id, int status, int succeeded,
                                                            const char* error, uint8_t* body,
                                                            int bodyBytes) {
  engine::HttpResponse response;
  response.succeeded = succeeded != 0;
  response.responseCode = status;
  response.errorBuffer = error;
  if (succeeded && body) response.body.assign(body, body + bodyBytes);
  std::free(body);
  transport->finish(uint64_t(id), std::move(response));
}
