/*
 * Runs a private nginx for a test and turns its access log into records. start() writes a
 * configuration into a new temporary folder, spawns the process and tries the port until a
 * connection succeeds; the destructor stops the process and then removes the folder. The log file
 * is left untouched while nginx writes to it: clearLog() only remembers its current size, and
 * readLog() parses what follows. The field order in configuration() and in readLog() has to stay
 * the same.
 */
#include "feed_NginxEdge.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

// POSIX leaves this declaration to the program; posix_spawn needs it to hand on the environment.
extern char** environ;

namespace feedtest {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNginx = "/usr/sbin/nginx";
constexpr auto kStartDeadline = std::chrono::seconds(10);
constexpr auto kLogDeadline = std::chrono::seconds(5);
constexpr auto kPollPause = std::chrono::milliseconds(5);

sockaddr_in loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  // Port and address go into the structure in network byte order; port 0 asks bind for any free
  // port.
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

bool accepts(int port) {
  // Close-on-exec keeps this descriptor out of a process spawned while it is open.
  const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) return false;
  const sockaddr_in address = loopback(port);
  const bool connected =
      ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(socket);
  return connected;
}

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One process, in the foreground, everything it writes in folder.
std::string configuration(const fs::path& folder, const fs::path& site, int port) {
  const std::string f = folder.string();
  std::ostringstream text;
  // Staying in the foreground without a master makes the spawned pid the server itself, so waiting
  // for it and signalling it reach the right process.
  text << "daemon off;\nmaster_process off;\nworker_processes 1;\n"
       << "pid " << f << "/nginx.pid;\nerror_log " << f << "/error.log warn;\n"
       << "events { worker_connections 64; }\n"
       << "http {\n"
       << "  log_format edge '$uri $status $body_bytes_sent $bytes_sent $request_length "
          "\"$http_if_none_match$http_if_modified_since\"';\n"
       << "  access_log " << f << "/access.log edge;\n"
       << "  client_body_temp_path " << f << "/body;\n  proxy_temp_path " << f << "/proxy;\n"
       << "  fastcgi_temp_path " << f << "/fastcgi;\n  uwsgi_temp_path " << f << "/uwsgi;\n"
       << "  scgi_temp_path " << f << "/scgi;\n"
       << "  server {\n    listen 127.0.0.1:" << port << ";\n    root " << site.string()
       << ";\n    include " << NUMBERS_SOURCE_DIR
       << "/tools/feedstatic/feed-locations.conf;\n  }\n}\n";
  return text.str();
}

}  // namespace

int NginxEdge::freeLoopbackPort() {
  const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) return 0;
  // Binding to port 0 makes the system pick a port, and getsockname tells which. The socket is
  // closed again because nginx has to bind the port itself; 0 means failure.
  sockaddr_in address = loopback(0);
  socklen_t length = sizeof address;
  int port = 0;
  if (::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  ::close(socket);
  return port;
}

std::unique_ptr<NginxEdge> NginxEdge::start(const fs::path& site, int port, std::string& error) {
  if (!fs::exists(kNginx)) {
    error = std::string(kNginx) + " is missing (tools/deps/net.txt lists nginx: ./run deps)";
    return nullptr;
  }
  std::string pattern = (fs::temp_directory_path() / "numbers-nginx-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    error = "cannot make a temporary folder";
    return nullptr;
  }
  // From here on an early return destroys edge, which removes the folder and stops the process if
  // pid_ is set.
  std::unique_ptr<NginxEdge> edge(new NginxEdge(pattern, port));
  const fs::path conf = edge->folder_ / "nginx.conf";
  std::ofstream(conf) << configuration(edge->folder_, site, port);
  const std::string prefix = edge->folder_.string() + "/";
  const std::string errorLog = edge->folder_.string() + "/error.log";
  // -e sends messages from before the configuration is read to the same log, so the error texts
  // below can quote them.
  std::vector<std::string> args = {kNginx, "-p", prefix, "-e", errorLog, "-c", conf.string()};
  std::vector<char*> argv;
  // argv points into the strings of args, so args must be complete before this loop and outlive
  // the spawn.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  if (::posix_spawn(&edge->pid_, kNginx, nullptr, nullptr, argv.data(), environ) != 0) {
    // After a failed spawn the pid is unspecified; -1 keeps the destructor from signalling it.
    edge->pid_ = -1;
    error = "cannot start nginx";
    return nullptr;
  }
  const auto deadline = std::chrono::steady_clock::now() + kStartDeadline;
  while (!accepts(port)) {
    int status = 0;
    // A process that has ended, say over a bad configuration, is noticed at once instead of at the
    // deadline. This call also reaps it, so the pid must be forgotten: the system may reuse it.
    if (::waitpid(edge->pid_, &status, WNOHANG) == edge->pid_) {
      edge->pid_ = -1;
      error = "nginx ended at its start: " + readText(errorLog);
      return nullptr;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      error = "nginx did not listen on port " + std::to_string(port) + ": " + readText(errorLog);
      return nullptr;
    }
    std::this_thread::sleep_for(kPollPause);
  }
  return edge;
}

NginxEdge::~NginxEdge() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    // Waiting for the exit leaves no zombie and ensures nginx writes nothing more into the folder
    // removed below.
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

std::vector<EdgeRequest> NginxEdge::readLog() const {
  const std::string text = readText(folder_ / "access.log");
  std::vector<EdgeRequest> requests;
  // With an offset of 300 and a log of 500 bytes, only the last 200 are parsed.
  std::istringstream lines(text.size() > logOffset_ ? text.substr(logOffset_) : "");
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    EdgeRequest request;
    std::string validators;
    fields >> request.path >> request.status >> request.bodyBytes >> request.bytesSent >>
        request.requestBytes >> validators;
    // nginx logs an absent header as "-", so a request with neither validator ends in "--" inside
    // the quotes. Extraction stops at the first space of a date, but that first piece already
    // differs from "--".
    request.conditional = validators != "\"\"" && validators != "\"--\"";
    requests.push_back(request);
  }
  return requests;
}

std::vector<EdgeRequest> NginxEdge::requests(size_t expected) const {
  const auto deadline = std::chrono::steady_clock::now() + kLogDeadline;
  std::vector<EdgeRequest> requests = readLog();
  // On the deadline the shorter list is returned, and the caller's count check reports it. With
  // expected at 0 the log is read just once.
  while (requests.size() < expected && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(kPollPause);
    requests = readLog();
  }
  return requests;
}

// Requests still to be logged at this moment will count as new, so collect the expected ones with
// requests() first.
void NginxEdge::clearLog() { logOffset_ = readText(folder_ / "access.log").size(); }

}  // namespace feedtest
