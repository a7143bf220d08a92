#pragma once
// A local promotion feed over real HTTP on the loopback interface: the three documents and their
// pictures served from a folder (the asset generator's feed_sample/, or one a test writes), with
// per-path faults and a log of every request, so tests can count what the game asked for.
//
// Folder layout and routes:
//   banner.json      GET /webservice/api/banner/15
//   moregames.json   GET /webservice/api/moregames/15
//   singlegame.json  GET /webservice/api/singlegame/15
//   images/NAME      GET /images/NAME
//                    GET /redirect/N: N redirects in a row, then the single-game document
// "{{host}}" in a document is replaced by the server's own address (http://127.0.0.1:PORT), so
// documents can name pictures on the same server whatever port it got.
//
// Content is served as a static host would: with an ETag (from the bytes), Last-Modified (the
// file's time) and the desc's Cache-Control, answering a conditional request for unchanged
// content with 304 and no body. Every reply carries CORS headers for the browser build, and
// OPTIONS answers the preflight of its conditional requests.
//
// Thread-safe: the server answers on its own threads; every member may be called from any thread.
#include <condition_variable>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tools/feedserver/FeedFault.h"
#include "tools/feedserver/FeedFolder.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace feedserver {

struct FeedServerDesc {
  std::string root;  // the served folder
  int port = 0;      // 0: any free port
  // Sent with content; "no-cache" has clients ask every time, so an edited file shows at once.
  std::string cacheControl = "no-cache";
  // False: no ETag, Last-Modified or Cache-Control, and every request gets the whole content,
  // as from a service that knows nothing of HTTP caching.
  bool validators = true;
};

// One request as answered.
struct ServedRequest {
  std::string path;
  int status = 0;
  size_t bodyBytes = 0;
  bool conditional = false;  // carried If-None-Match or If-Modified-Since
};

class FeedServer {
 public:
  static constexpr const char* kBannerPath = kFeedDocuments[0].path;
  static constexpr const char* kMoreGamesPath = kFeedDocuments[1].path;
  static constexpr const char* kSingleGamePath = kFeedDocuments[2].path;

  // Null with a message on stderr when the port cannot be bound.
  static std::unique_ptr<FeedServer> start(const FeedServerDesc& desc);
  ~FeedServer();

  int port() const { return port_; }
  std::string baseUrl() const;

  // The fault for requests of exactly this path (None: serve normally).
  void setFault(const std::string& path, FeedFault fault);
  void clearFaults();
  // Lets every stalled request go on, answering with the real content.
  void releaseStalls();

  // The paths requested so far, in order of arrival.
  std::vector<std::string> requests() const;
  // The requests answered so far, each recorded before its reply goes out.
  std::vector<ServedRequest> served() const;
  size_t countRequests(const std::string& path) const;
  void clearRequests();

  // Stops answering; stalled requests are let go first. Also done by the destructor.
  void stop();

 private:
  explicit FeedServer(const FeedServerDesc& desc);
  void route();
  bool content(const std::string& path, std::string& body, std::string& type,
               std::time_t& modified) const;
  void answer(const httplib::Request& request, httplib::Response& response);
  void serveWithValidators(const httplib::Request& request, httplib::Response& response,
                           const std::string& body, const std::string& type,
                           std::time_t modified) const;
  FeedFault faultFor(const std::string& path) const;
  void waitForRelease();

  FeedServerDesc desc_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool stallsReleased_ = false;
  bool stopping_ = false;
  std::map<std::string, FeedFault> faults_;
  std::vector<std::string> requests_;
  std::vector<ServedRequest> served_;
};

}  // namespace feedserver
