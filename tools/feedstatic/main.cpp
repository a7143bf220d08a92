// feedstatic --source DIR --out DIR --base-url URL
// Writes the promotion feed in DIR as static files in the out folder, to be served from URL
// (docs/feed.md says how to publish them). Prints what changed; exits 1 with the reason when it
// cannot.
#include <cstdio>
#include <string>
#include <string_view>

#include "tools/feedstatic/StaticFeed.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: feedstatic --source DIR --out DIR --base-url URL\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  feedstatic::StaticFeedDesc desc;
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (i + 1 >= argc) return usage();
    const std::string value = argv[++i];
    if (option == "--source") {
      desc.source = value;
    } else if (option == "--out") {
      desc.out = value;
    } else if (option == "--base-url") {
      desc.baseUrl = value;
    } else {
      return usage();
    }
  }
  if (desc.source.empty() || desc.out.empty() || desc.baseUrl.empty()) return usage();
  const feedstatic::StaticFeedReport report = feedstatic::writeStaticFeed(desc);
  if (!report.error.empty()) {
    std::fprintf(stderr, "feedstatic: %s\n", report.error.c_str());
    return 1;
  }
  for (const std::string& path : report.written) std::printf("written   %s\n", path.c_str());
  for (const std::string& path : report.removed) std::printf("removed   %s\n", path.c_str());
  std::printf("%zu written, %zu unchanged, %zu removed\n", report.written.size(),
              report.unchanged.size(), report.removed.size());
  if (!desc.baseUrl.starts_with("https://")) {
    std::printf("note: release builds fetch the feed over https only (loopback excepted)\n");
  }
  return 0;
}
