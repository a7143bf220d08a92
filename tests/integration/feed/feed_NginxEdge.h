#pragma once
// Debian's nginx serving a folder on a loopback port, as a CDN edge in front of the feed would:
// started by the test as its own process (no system service, no privileges: a port above 1024,
// every file it writes in a temporary folder), configured with the feed's own
// tools/feedstatic/feed-locations.conf, and stopped with the fixture. Its access log says what
// each request got: status, body bytes and all bytes sent, and the bytes of the request.
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace feedtest {

struct EdgeRequest {
  std::string path;
  int status = 0;
  size_t bodyBytes = 0;
  size_t bytesSent = 0;     // status line, headers and body
  size_t requestBytes = 0;  // what the client sent: request line and headers
  bool conditional = false;
};

class NginxEdge {
 public:
  // A loopback port nobody listens on now, so that a folder can name its address before the
  // server starts.
  static int freeLoopbackPort();
  // Serves site on 127.0.0.1:port; null with why in error when nginx is missing or will not start.
  static std::unique_ptr<NginxEdge> start(const std::filesystem::path& site, int port,
                                          std::string& error);
  ~NginxEdge();
  NginxEdge(const NginxEdge&) = delete;
  NginxEdge& operator=(const NginxEdge&) = delete;

  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // The requests logged since the last clearLog(), waiting (a few seconds at most) until there
  // are at least `expected`: nginx logs a request just after its reply goes out.
  std::vector<EdgeRequest> requests(size_t expected = 0) const;
  void clearLog();

 private:
  NginxEdge(std::filesystem::path folder, int port) : folder_(std::move(folder)), port_(port) {}
  std::vector<EdgeRequest> readLog() const;

  std::filesystem::path folder_;
  int port_ = 0;
  pid_t pid_ = -1;
  size_t logOffset_ = 0;
};

}  // namespace feedtest
