/*
 * Hands HTTP requests to the page's JavaScript and turns what comes back into an HttpResponse.
 * start() files a copy of the request under its id and calls out; the page reports through
 * numbers_fetch_finished, which packs an Outcome for finish(), and judge() settles success or an
 * error text. inFlight_ ties the steps together: an id taken out by cancel(), shutdown() or an
 * earlier finish() gets no completion. setCompletion() has to come before the first outcome, since
 * finish() calls completion_ untested.
 */
#include "engine/backend/web/FetchTransport.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "engine/services/UrlHost.h"
#include "engine/services/UrlScheme.h"

// FetchTransport.js. Ids travel as doubles (exact below 2^53): the page has no 64-bit integers
// at this boundary. headerLines: "name: value" lines joined by '\n' (the client has refused any
// name or value that could hold one).
extern "C" {
void numbers_fetch_start(engine::FetchTransport* transport, double id, const char* url,
                         const char* headerLines, double maxBodyBytes, int maxRedirects,
                         double lowSpeedBytesPerSecond, double lowSpeedSeconds,
                         double totalSeconds);
void numbers_fetch_cancel(engine::FetchTransport* transport, double id);
void numbers_fetch_shutdown(engine::FetchTransport* transport);
}

namespace engine {

namespace {

// Cuts at each '\n' and then at the first ": ", so "etag: a: b" gives the name "etag" and the
// value "a: b". A line without ": " is skipped, and the last line needs no '\n'.
std::vector<HttpHeader> parseHeaderLines(std::string_view lines) {
  std::vector<HttpHeader> headers;
  while (!lines.empty()) {
    const size_t end = std::min(lines.find('\n'), lines.size());
    const std::string_view line = lines.substr(0, end);
    lines.remove_prefix(std::min(end + 1, lines.size()));
    const size_t colon = line.find(": ");
    if (colon == std::string_view::npos) continue;
    headers.push_back({std::string(line.substr(0, colon)), std::string(line.substr(colon + 2))});
  }
  return headers;
}

bool isHttpsOrLoopback(std::string_view url) {
  return hasUrlScheme(url, {"https://"}) || isLoopbackHost(urlHost(url));
}

}  // namespace

std::unique_ptr<FetchTransport> FetchTransport::create() {
  return std::unique_ptr<FetchTransport>(new FetchTransport());
}

// The page holds this object as a bare pointer, so it is told to stop before the memory goes;
// after an explicit shutdown() this second call does nothing.
FetchTransport::~FetchTransport() { shutdown(); }

void FetchTransport::setCompletion(Completion completion) { completion_ = std::move(completion); }

void FetchTransport::start(uint64_t id, const HttpRequest& request) {
  if (stopped_) return;
  std::string headerLines;
  for (const HttpHeader& header : request.headers) {
    headerLines += header.name + ": " + header.value + "\n";
  }
  const HttpLimits& limits = request.limits;
  // Filed before the page is called, so that an outcome finds its request however soon it is
  // reported.
  inFlight_.emplace(id, request);
  numbers_fetch_start(this, double(id), request.url.c_str(), headerLines.c_str(),
                      double(limits.maxBodyBytes), limits.maxRedirects,
                      double(limits.lowSpeedBytesPerSecond), limits.lowSpeedSeconds,
                      limits.totalSeconds);
}

void FetchTransport::cancel(uint64_t id) {
  if (inFlight_.erase(id) > 0) numbers_fetch_cancel(this, double(id));
}

void FetchTransport::shutdown() {
  if (stopped_) return;
  stopped_ = true;
  // Emptied before the page is told, so an outcome that still arrives finds no entry and finish()
  // drops it.
  inFlight_.clear();
  numbers_fetch_shutdown(this);
}

void FetchTransport::finish(uint64_t id, Outcome outcome) {
  const auto found = inFlight_.find(id);
  if (found == inFlight_.end()) return;
  // Taken out of the map before the completion runs, so the completion may call start() or
  // cancel() without disturbing the request judged here.
  const HttpRequest request = std::move(found->second);
  inFlight_.erase(found);
  completion_(id, judge(request, std::move(outcome)));
}

// The first test that fails gives the error text, so a transfer error hides a bad status. Tag and
// status are filled in for every outcome, the headers unless they exceed the limit, and the body
// only on success.
HttpResponse FetchTransport::judge(const HttpRequest& request, Outcome outcome) {
  HttpResponse response;
  response.tag = request.tag;
  response.responseCode = outcome.status;
  if (outcome.headerLines.size() > request.limits.maxHeaderBytes) {
    response.errorBuffer =
        "reply headers exceed " + std::to_string(request.limits.maxHeaderBytes) + " bytes";
    return response;
  }
  response.headers = parseHeaderLines(outcome.headerLines);
  if (!outcome.transferError.empty()) {
    response.errorBuffer = std::move(outcome.transferError);
  } else if (!hasUrlScheme(outcome.finalUrl, {"http://", "https://"})) {
    response.errorBuffer = "redirected away from http and https: " + outcome.finalUrl;
  } else if (request.httpsOnly && !isHttpsOrLoopback(outcome.finalUrl)) {
    response.errorBuffer = "redirected to plain http: " + outcome.finalUrl;
  } else if (!request.acceptsStatus(outcome.status)) {
    response.errorBuffer = "HTTP status " + std::to_string(outcome.status);
  } else {
    response.succeeded = true;
    response.body = std::move(outcome.body);
  }
  return response;
}

}  // namespace engine

// From FetchTransport.js: the outcome of one transfer. body (may be null) was allocated with
// malloc and is taken over here.
extern "C" EMSCRIPTEN_KEEPALIVE void numbers_fetch_finished(engine::FetchTransport* transport,
                                                            double id, const char* finalUrl,
                                                            int status, const char* headerLines,
                                                            const char* transferError,
                                                            uint8_t* body, int bodyBytes) {
  // The Outcome's headerLines only views the caller's text; that is enough because judge() copies
  // the headers into strings before this call returns.
  engine::FetchTransport::Outcome outcome{.finalUrl = finalUrl,
                                          .status = status,
                                          .headerLines = headerLines,
                                          .transferError = transferError};
  if (body) outcome.body.assign(body, body + bodyBytes);
  std::free(body);
  transport->finish(uint64_t(id), std::move(outcome));
}
