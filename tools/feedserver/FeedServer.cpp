#include "tools/feedserver/FeedServer.h"

#include <httplib.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <sstream>

#include "tools/feedserver/FeedFolder.h"
#include "tools/feedserver/Validators.h"

namespace feedserver {
namespace {

// 9 << 20 is 9437184 bytes, exactly 144 of the 64 KiB blocks the Oversize reply sends.
constexpr size_t kOversizeBytes = size_t{9} << 20;
constexpr size_t kDeepNesting = 100000;
constexpr auto kTrickleStep = std::chrono::milliseconds(200);

const std::string kPngSignature = "\x89PNG\r\n\x1a\n";

// Most significant byte first, as PNG stores its integers: 100000 is 0x000186A0 and gives 00 01 86
// A0.
std::string bigEndian32(uint32_t value) {
  return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

// Signature and an IHDR chunk (CRC left zero: the header check must refuse before any decoder).
std::string pngHeader(uint32_t width, uint32_t height) {
  // 13 is the length of the IHDR data: 4 bytes of width, 4 of height and the 5 after them. Those 5
  // include zero bytes, hence the explicit length: from a plain literal the string would end at
  // the first zero.
  std::string png = kPngSignature + bigEndian32(13) + "IHDR" + bigEndian32(width) +
                    bigEndian32(height) + std::string("\x08\x06\x00\x00\x00", 5);
  return png + bigEndian32(0);
}

// Well-formed JSON throughout, so a reader gets past its parser and meets the wrong types in its
// own member checks.
std::string wrongTypesDocument() {
  return R"({"banner1": {"bannerlandscape": 1}, "banner2": [7, null],)"
         R"( "banner3": [{"bannerlandscape": 5, "bannerportrait": [], "ituneslink": {}}],)"
         R"( "banner4": "x", "banner5": true,)"
         R"( "moregame": [1, "a", {"icon": 5, "ituneslink": null, "appname": []}],)"
         R"( "singlegame": {"icon": "http://x/y.png"}})";
}

// 0 also stands for a file whose status cannot be read.
std::time_t fileTime(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? status.st_mtime : 0;
}

}  // namespace

void FeedServer::serveWithValidators(const httplib::Request& request, httplib::Response& response,
                                     const std::string& body, const std::string& type,
                                     std::time_t modified) const {
  if (!desc_.validators) {
    response.set_content(body, type);
    return;
  }
  // The body already has its {{host}} filled in here, so the tag is computed from the bytes
  // actually sent, not from the file's.
  const std::string etag = entityTag(body);
  // These headers are set before the 304 is decided, so that a 304 carries the same validators and
  // cache policy as a full reply.
  response.set_header("ETag", etag);
  if (const auto date = httpDate(modified)) response.set_header("Last-Modified", *date);
  response.set_header("Cache-Control", desc_.cacheControl);
  if (stillCurrent(request.get_header_value("If-None-Match"),
                   request.get_header_value("If-Modified-Since"), etag, modified)) {
    response.status = 304;
    return;
  }
  response.set_content(body, type);
}

FeedServer::FeedServer(const FeedServerDesc& desc)
    : desc_(desc), server_(std::make_unique<httplib::Server>()) {}

std::unique_ptr<FeedServer> FeedServer::start(const FeedServerDesc& desc) {
  std::unique_ptr<FeedServer> server(new FeedServer(desc));
  // The game in a browser fetches the feed from its own page's origin: the feed is public and
  // read without credentials, so any origin may read it.
  server->server_->set_default_headers({{"Access-Control-Allow-Origin", "*"}});
  server->route();
  // Port 0 lets the system pick a free port, with a negative result on failure. A fixed port is
  // stored only once it has been bound.
  if (desc.port == 0) {
    server->port_ = server->server_->bind_to_any_port("127.0.0.1");
  } else if (server->server_->bind_to_port("127.0.0.1", desc.port)) {
    server->port_ = desc.port;
  }
  if (server->port_ <= 0) {
    std::fprintf(stderr, "feedserver: cannot listen on 127.0.0.1:%d\n", desc.port);
    // The destructor runs stop() here, which finds no thread to join.
    return nullptr;
  }
  // The thread works on a raw pointer, so server_ has to outlive it: stop() joins the thread
  // before the members are destroyed.
  server->thread_ = std::thread([raw = server->server_.get()] { raw->listen_after_bind(); });
  // httplib's stop() does nothing before the listening loop has begun, which then never ends:
  // a server stopped right after its start would hang its destructor.
  while (!server->server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return server;
}

FeedServer::~FeedServer() { stop(); }

void FeedServer::stop() {
  {
    // Set under the lock, so a stalled handler either sees the flag in its check or is already
    // waiting when the notification comes. Without it the handler could sleep on and the join
    // below would not return.
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  released_.notify_all();
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

std::string FeedServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

// Stays in force until replaced or cleared. Setting None has the same effect as having no entry. A
// reply already under way keeps the fault it started with.
void FeedServer::setFault(const std::string& path, FeedFault fault) {
  const std::lock_guard lock(mutex_);
  faults_[path] = fault;
}

void FeedServer::clearFaults() {
  const std::lock_guard lock(mutex_);
  faults_.clear();
}

void FeedServer::releaseStalls() {
  {
    const std::lock_guard lock(mutex_);
    // Not reset by clearFaults(): a Stall reply begun after this is no longer held.
    stallsReleased_ = true;
  }
  released_.notify_all();
}

// Returns a copy, since handler threads may append while the caller reads.
std::vector<std::string> FeedServer::requests() const {
  const std::lock_guard lock(mutex_);
  return requests_;
}

std::vector<ServedRequest> FeedServer::served() const {
  const std::lock_guard lock(mutex_);
  return served_;
}

size_t FeedServer::countRequests(const std::string& path) const {
  const std::lock_guard lock(mutex_);
  return size_t(std::count(requests_.begin(), requests_.end(), path));
}

// A request still being answered during the call has lost its path entry but adds its served
// record afterwards.
void FeedServer::clearRequests() {
  const std::lock_guard lock(mutex_);
  requests_.clear();
  served_.clear();
}

FeedFault FeedServer::faultFor(const std::string& path) const {
  const std::lock_guard lock(mutex_);
  const auto it = faults_.find(path);
  return it == faults_.end() ? FeedFault::None : it->second;
}

void FeedServer::waitForRelease() {
  std::unique_lock lock(mutex_);
  released_.wait(lock, [this] { return stallsReleased_ || stopping_; });
}

// False for an unknown path or an unreadable file; type may have been set even then. Documents
// match on the whole path, images on the prefix: "/images/a.png" reads images/a.png under the
// root, and a path containing ".." is refused.
bool FeedServer::content(const std::string& path, std::string& body, std::string& type,
                         std::time_t& modified) const {
  const auto document =
      std::find_if(std::begin(kFeedDocuments), std::end(kFeedDocuments),
                   [&path](const FeedDocument& known) { return path == known.path; });
  std::string file;
  if (document != std::end(kFeedDocuments)) {
    file = desc_.root + "/" + document->fileName;
    type = "application/json";
  } else if (const std::string prefix = "/images/";
             path.rfind(prefix, 0) == 0 && path.find("..") == std::string::npos) {
    file = desc_.root + "/images/" + path.substr(prefix.size());
    type = "image/png";
  } else {
    return false;
  }
  if (!readWholeFile(file, body)) return false;
  if (type == "application/json") putHost(body, baseUrl());
  modified = fileTime(file);
  return true;
}

void FeedServer::route() {
  // This call replaces the whole set of default headers, so the origin entry has to be listed
  // again. Without the expose entry, a script from another origin could not read the ETag.
  server_->set_default_headers(
      {{"Access-Control-Allow-Origin", "*"}, {"Access-Control-Expose-Headers", "ETag"}});
  // A browser asks with OPTIONS before a cross-origin GET that carries a validator header. These
  // requests enter neither record. The answer may be cached for 86400 seconds, one day.
  server_->Options(".*", [](const httplib::Request&, httplib::Response& response) {
    response.status = 204;
    response.set_header("Access-Control-Allow-Methods", "GET");
    response.set_header("Access-Control-Allow-Headers", "If-None-Match, If-Modified-Since");
    response.set_header("Access-Control-Max-Age", "86400");
  });
  // Recorded before the reply goes out, so a test that has the reply finds its record.
  server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
    answer(request, response);
    const std::lock_guard lock(mutex_);
    // The status is still -1 when the handler left it to httplib, which then sends 200. Streamed
    // bodies have not been sent yet, so the size is the announced one: Truncated counts in full,
    // and chunked Oversize counts as 0.
    served_.push_back({.path = request.path,
                       .status = response.status == -1 ? 200 : response.status,
                       .bodyBytes = response.body.size() + response.content_length_,
                       .conditional = request.has_header("If-None-Match") ||
                                      request.has_header("If-Modified-Since")});
  });
}

void FeedServer::answer(const httplib::Request& request, httplib::Response& response) {
  {
    const std::lock_guard lock(mutex_);
    requests_.push_back(request.path);
  }
  // "/redirect/N": N redirects in a row, then the single-game document.
  if (const std::string prefix = "/redirect/"; request.path.rfind(prefix, 0) == 0) {
    // "/redirect/3" leads to "/redirect/2", "/redirect/1" and then the document, three redirects
    // in all. Text that is not a number gives 0 and goes straight to the document.
    const int left = std::atoi(request.path.c_str() + prefix.size());
    response.set_redirect(left > 1 ? prefix + std::to_string(left - 1) : kSingleGamePath, 302);
    return;
  }
  const FeedFault fault = faultFor(request.path);
  // Shared, because the content providers below run after this method has returned and still need
  // the bytes.
  auto body = std::make_shared<std::string>();
  std::string type;
  std::time_t modified = 0;
  // The result is checked only after the first switch: the faults there make up their own reply
  // and work on paths with no file behind them.
  const bool found = content(request.path, *body, type, modified);
  switch (fault) {
    case FeedFault::Status500:
      response.status = 500;
      response.set_content("internal error", "text/plain");
      return;
    case FeedFault::RedirectToFile:
      response.set_redirect("file:///etc/passwd", 302);
      return;
    case FeedFault::MalformedJson:
      response.set_content(R"({"banner1": [{"bannerlandscape": "http://)", "application/json");
      return;
    case FeedFault::WrongTypes:
      response.set_content(wrongTypesDocument(), "application/json");
      return;
    case FeedFault::DeepNesting:
      // The brackets balance, so the document is valid JSON of 200000 bytes and only its depth is
      // unusual.
      response.set_content(std::string(kDeepNesting, '[') + std::string(kDeepNesting, ']'),
                           "application/json");
      return;
    case FeedFault::CorruptPng:
      response.set_content(pngHeader(64, 64) + std::string(4000, '\x5a'), "image/png");
      return;
    case FeedFault::HugePng:
      response.set_content(pngHeader(100000, 100000) + std::string(4000, '\0'), "image/png");
      return;
    case FeedFault::Oversize:
      response.set_chunked_content_provider(
          "application/octet-stream", [sent = size_t{0}](size_t, httplib::DataSink& sink) mutable {
            const std::string block(64 * 1024, ' ');
            // The count lives in the lambda between calls; done() ends the chunked body properly,
            // so the client sees a complete reply.
            if (sent >= kOversizeBytes) {
              sink.done();
              return true;
            }
            sent += block.size();
            return sink.write(block.data(), block.size());
          });
      return;
    default:
      break;
  }
  if (!found) {
    response.status = 404;
    response.set_content("not found", "text/plain");
    return;
  }
  switch (fault) {
    case FeedFault::Trickle:
      response.set_content_provider(body->size(), type,
                                    [this, body](size_t offset, size_t, httplib::DataSink& sink) {
                                      // Sleeps outside the lock, so other requests go on
                                      // meanwhile. The flag is checked after each sleep, so stop()
                                      // waits about one step, not the whole body: 300 bytes would
                                      // take a minute.
                                      std::this_thread::sleep_for(kTrickleStep);
                                      {
                                        const std::lock_guard lock(mutex_);
                                        if (stopping_) return false;
                                      }
                                      return sink.write(body->data() + offset, 1);
                                    });
      return;
    case FeedFault::Stall:
      response.set_content_provider(
          body->size(), type, [this, body](size_t offset, size_t length, httplib::DataSink& sink) {
            // The headers are already out when the provider is first called. A stop also ends the
            // wait, and the body is then offered to the connection as after a release.
            waitForRelease();
            return sink.write(body->data() + offset, length);
          });
      return;
    case FeedFault::Truncated:
      response.set_content_provider(body->size(), type,
                                    [body](size_t offset, size_t, httplib::DataSink& sink) {
                                      // With 1000 bytes, the first call sends 500 and the next, at
                                      // offset 500, gives up.
                                      const size_t half = body->size() / 2;
                                      if (offset >= half)
                                        return false;  // closes the connection short of the length
                                      return sink.write(body->data() + offset, half - offset);
                                    });
      return;
    default:
      serveWithValidators(request, response, *body, type, modified);
      return;
  }
}

}  // namespace feedserver
