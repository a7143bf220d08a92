#pragma once
// What the promotion feed's appliers need around them, made once per fuzz process: a writable
// folder for the cache files, a settings store in it, no network client (image requests are
// logged and go nowhere), and the log kept quiet.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/services/HttpRequest.h"
#include "engine/services/Installed.h"
#include "engine/services/SettingsStore.h"
#include "game/shell/GameState.h"

namespace feedfuzz {

inline void prepareWorld() {
  static const bool prepared = [] {
    engine::Log::setEcho(false);
    // Memory-backed when there is one: every stored setting is a synced file replacement.
    std::error_code error;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string folder = (base / "numbers-fuzz-XXXXXX").string();
    if (!::mkdtemp(folder.data())) std::abort();
    engine::Director::getInstance()->getFileUtils().setWritablePath(folder);
    static engine::SettingsStore store(folder);
    static engine::Installed<engine::SettingsStore> installedStore(store);
    std::atexit([] {
      const std::string path = engine::Director::getInstance()->getFileUtils().writablePath();
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    });
    return true;
  }();
  (void)prepared;
}

// A successful reply carrying the bytes, as the HTTP client hands it over.
inline engine::HttpResponse replyWith(const uint8_t* data, size_t size) {
  engine::HttpResponse reply;
  reply.succeeded = true;
  reply.responseCode = 200;
  reply.body.assign(data, data + size);
  return reply;
}

}  // namespace feedfuzz
