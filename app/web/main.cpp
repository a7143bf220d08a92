// The game's page: loads the stored data, then hands the frames to the browser.
#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/web/WebGame.h"
#include "engine/backend/web/IndexedDbFolder.h"
#include "game/config/BuildConfig.h"

namespace {

// Where the page's data package puts the shipped assets, and the IndexedDB-backed folder.
constexpr const char* kAssetFolder = "/assets";
constexpr const char* kDataFolder = "/data";

std::unique_ptr<web::WebGame> running;

// The feed host a page on this machine's loopback names in its address (?feed=http://...), as
// `./run web` does for its local feed server; null elsewhere, so a link to the game on a real host
// cannot point it at another feed. Freed by the caller.
// clang-format off  (JavaScript)
EM_JS(char*, numbers_page_feed_host, (), {
  var local = location.hostname == '127.0.0.1' || location.hostname == 'localhost';
  var feed = new URLSearchParams(location.search).get('feed');
  return local && feed ? allocateUTF8(feed) : 0;
});
// clang-format on

std::string feedHost() {
  char* named = numbers_page_feed_host();
  if (!named) return game::config::kFeedHost;
  std::string host = named;
  std::free(named);
  return host;
}

}  // namespace

int main() {
  engine::IndexedDbFolder::mount(kDataFolder, [] {
    running = web::WebGame::create(
        {.assetFolder = kAssetFolder, .dataFolder = kDataFolder, .feedHost = feedHost()});
    if (running) running->runInBrowser();
  });
  return 0;
}
