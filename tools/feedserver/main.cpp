// feedserver --root DIR [--port N] [--cache-control VALUE] [--fault PATH=NAME ...]
// Serves a promotion feed folder on 127.0.0.1 until interrupted. Prints one line with its address
// ("http://127.0.0.1:PORT") on stdout once it listens, so a script can start it on port 0 and read
// where it went.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/feedserver/FeedServer.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void onSignal(int) { stopRequested = 1; }

int usage() {
  std::fprintf(
      stderr,
      "usage: feedserver --root DIR [--port N] [--cache-control VALUE] [--fault PATH=NAME ...]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  feedserver::FeedServerDesc desc;
  std::vector<std::pair<std::string, feedserver::FeedFault>> faults;
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (i + 1 >= argc) return usage();
    const std::string value = argv[++i];
    if (option == "--root") {
      desc.root = value;
    } else if (option == "--port") {
      desc.port = std::atoi(value.c_str());
    } else if (option == "--cache-control") {
      desc.cacheControl = value;
    } else if (option == "--fault") {
      const size_t equals = value.find('=');
      const auto fault =
          equals == std::string::npos
              ? std::nullopt
              : feedserver::faultFromName(std::string_view(value).substr(equals + 1));
      if (!fault) return usage();
      faults.emplace_back(value.substr(0, equals), *fault);
    } else {
      return usage();
    }
  }
  if (desc.root.empty()) return usage();
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  auto server = feedserver::FeedServer::start(desc);
  if (!server) return 1;
  for (const auto& [path, fault] : faults) server->setFault(path, fault);
  std::printf("%s\n", server->baseUrl().c_str());
  std::fflush(stdout);
  while (!stopRequested) pause();
  server->stop();
  return 0;
}
