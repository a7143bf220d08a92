// The stored settings file: any content must load as values or as the defaults with the file set
// aside, and the store must keep working afterwards: a set is read back with everything loaded.
// The seeds include files nested 300,000 levels deep and files of thousands of keys; the length
// limit lets libFuzzer take them whole and grow them.
// fuzz-libs:
// fuzz-max-len: 1048576
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/services/SettingsStore.h"

namespace {

const std::string& folder() {
  static const std::string path = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "numbers-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::setEcho(false);
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder(), ignored)) {
    std::filesystem::remove(entry.path(), ignored);
  }
  const std::string file = folder() + "/" + std::string(engine::SettingsStore::kFileName);
  if (!engine::FileUtils::writeFileAtomically(file, std::span<const uint8_t>(data, size))) return 0;
  engine::SettingsStore store(folder());
  store.entries();
  store.setIntegerForKey("getPosterTurnIndex", 3);
  if (engine::SettingsStore(folder()).entries() != store.entries()) std::abort();
  if (store.getIntegerForKey("getPosterTurnIndex") != 3) std::abort();
  return 0;
}
