// The fetch transport in a real browser against the local feed server and its faults: a page
// that sends each case of kCases through the engine's HTTP client on FetchTransport, one after
// the other, and leaves the replies in window.fetchResults (read by fetch_transport.test.js).
// The feed server's address comes in the page's address: ?feed=http://127.0.0.1:PORT.
#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/web/FetchTransport.h"
#include "engine/base/Log.h"
#include "engine/director/FrameStep.h"
#include "engine/services/HttpClient.h"

namespace {

// The step handed to frames_ on each browser callback is this nominal value, not measured time.
constexpr double kFrameSeconds = 1.0 / 60;

// One request and how it is sent. The path is either joined to the feed address or, when it holds
// "://", used as a whole address. A header value of "@etag" stands for the tag that the first
// reply brought.
struct Case {
  const char* name;
  const char* path;
  engine::HttpLimits limits;
  std::vector<engine::HttpHeader> headers;
  bool cancel = false;  // cancelled at once: no reply may come
};

engine::HttpLimits withBody(size_t bytes) {
  engine::HttpLimits limits;
  limits.maxBodyBytes = bytes;
  return limits;
}

// The paths the fault cases use are given their faults by the test (feedserver --fault).
std::vector<Case> cases() {
  // Each of these changes one limit and leaves the others at the engine's defaults, so a case that
  // fails points at a single limit.
  engine::HttpLimits noRedirects, stall, total, headers;
  noRedirects.maxRedirects = 0;
  stall.lowSpeedSeconds = 2;
  total.totalSeconds = 1;
  headers.maxHeaderBytes = 64;
  // The order matters: "document" has to come before "conditional", since its reply supplies the
  // tag that replaces "@etag".
  return {
      {"document", "/webservice/api/banner/15", {}, {}},
      {"conditional", "/webservice/api/banner/15", {}, {{"If-None-Match", "@etag"}}},
      {"other tag", "/webservice/api/banner/15", {}, {{"If-None-Match", "\"0\""}}},
      {"status 500", "/fault/status500", {}, {}},
      {"oversize", "/fault/oversize", withBody(engine::HttpLimits::kDocumentBytes), {}},
      {"declared oversize", "/images/featured.png", withBody(100), {}},
      {"stall", "/images/icon_2.png", stall, {}},
      {"total time", "/images/icon_1.png", total, {}},
      {"truncated", "/images/icon_3.png", {}, {}},
      {"redirect to file", "/fault/redirect-to-file", {}, {}},
      {"three redirects", "/redirect/3", {}, {}},
      {"no redirects allowed", "/redirect/1", noRedirects, {}},
      {"header cap", "/webservice/api/banner/15", headers, {}},
      {"cancelled", "/webservice/api/banner/15", {}, {}, true},
      {"not http", "file:///etc/passwd", {}, {}},
  };
}

// clang-format off  (JavaScript)
EM_JS(char*, numbers_test_feed, (),
      { return allocateUTF8(new URLSearchParams(location.search).get('feed') || ""); });
// The array is created by the first result, so until then window.fetchResults is undefined. The
// text is copied out of the program's memory during the call, so the pointer need not outlive it.
EM_JS(void, numbers_test_result, (const char* json),
      { (window.fetchResults = window.fetchResults || []).push(JSON.parse(UTF8ToString(json))); });
EM_JS(void, numbers_test_done, (), { window.fetchDone = true; });
// clang-format on

std::string quoted(std::string_view text) {
  // Makes a JSON string that JSON.parse accepts: a tag of "0" with its quotes becomes "\"0\"".
  // Control characters are dropped, because JSON forbids them raw inside a string.
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    // Without the cast, a byte of 0x80 or more would be negative where char is signed, and UTF-8
    // text would lose it.
    if (static_cast<unsigned char>(c) >= 0x20) out += c;
  }
  return out + "\"";
}

// Keeps one request in flight at a time. frame() sends the next case once waiting_ is false, and
// the reply's callback, or the second that a cancelled case is given, clears it again.
class Run {
 public:
  explicit Run(std::string feed)
      : feed_(std::move(feed)),
        client_(std::make_unique<engine::HttpClient>(engine::FetchTransport::create())),
        cases_(cases()) {}

  void frame() {
    frames_.step(kFrameSeconds);
    if (waiting_) {
      // A cancelled request has had a second to answer, which it must not do.
      if (cancelledAt_ >= 0 && frames_.now() - cancelledAt_ > 1) {
        // next_ was moved on when the case was sent, so the one in flight is next_ - 1.
        report(cases_[next_ - 1], "{\"answered\":false}");
        waiting_ = false;
      }
      return;
    }
    // Reached a frame after the last case has reported, so fetchDone is set when all results are
    // in the array.
    if (next_ == cases_.size()) {
      numbers_test_done();
      emscripten_cancel_main_loop();
      return;
    }
    send(cases_[next_++]);
  }

 private:
  void send(Case& c) {
    engine::HttpRequest request;
    request.url = std::string(c.path).find("://") == std::string::npos ? feed_ + c.path : c.path;
    request.tag = c.name;
    request.limits = c.limits;
    for (engine::HttpHeader header : c.headers) {
      // The loop works on a copy of the header, so the table keeps its placeholder.
      if (header.value == "@etag") header.value = etag_;
      request.headers.push_back(header);
    }
    // Set before the send, so that a reply delivered inside that call would still end the wait.
    waiting_ = true;
    cancelledAt_ = -1;
    // The callback may run long after send() returns. The pointer stays good because cases_ is not
    // changed once built.
    const Case* current = &c;
    handle_ = client_->send(request, [this, current](const engine::HttpResponse& reply) {
      // The name is a char pointer, so it is made a string to compare the text and not the
      // addresses.
      if (std::string(current->name) == "document") etag_ = reply.header("ETag").value_or("");
      std::string json =
          "{\"answered\":true,\"succeeded\":" + std::string(reply.succeeded ? "true" : "false") +
          ",\"status\":" + std::to_string(reply.responseCode) +
          ",\"notModified\":" + (reply.notModified() ? "true" : "false") +
          ",\"bodyBytes\":" + std::to_string(reply.body.size()) +
          ",\"etag\":" + quoted(reply.header("ETag").value_or("")) +
          ",\"location\":" + quoted(reply.header("Location").value_or("")) +
          ",\"error\":" + quoted(reply.errorBuffer) + "}";
      report(*current, json);
      waiting_ = false;
    });
    if (c.cancel) {
      handle_.cancel();
      cancelledAt_ = frames_.now();
    }
  }

  void report(const Case& c, std::string json) {
    // Goes in just after the opening brace: {"answered":false} becomes
    // {"name":"cancelled","answered":false}. The comma at the end means that the object must
    // already have a member.
    json.insert(1, "\"name\":" + quoted(c.name) + ",");
    numbers_test_result(json.c_str());
  }

  std::string feed_;
  engine::FrameStep frames_;
  std::unique_ptr<engine::HttpClient> client_;
  std::vector<Case> cases_;
  size_t next_ = 0;
  bool waiting_ = false;
  double cancelledAt_ = -1;
  std::string etag_;
  engine::HttpRequestHandle handle_;
};

std::unique_ptr<Run> run;

}  // namespace

int main() {
  char* feed = numbers_test_feed();
  run = std::make_unique<Run>(feed);
  std::free(feed);
  // The loop is not simulated as endless, so main returns while frames go on. That is why the Run
  // is held at namespace scope, where the captureless callback can reach it too.
  emscripten_set_main_loop([] { run->frame(); }, 0, false);
  return 0;
}
