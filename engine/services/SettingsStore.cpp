/*
 * Keeps the settings in a map in memory and mirrors that map to one JSON file. Construction works
 * out the path and loads the file through parseSettingsFile; a file that gives no content is
 * renamed, and the map stays empty. Getters read only the map. Setters all go through set, which
 * changes the map and then either saves at once or, while a WriteTogether is alive, marks the
 * store unsaved for releaseWrite to write later.
 */
#include "engine/services/SettingsStore.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <atomic>
#include <filesystem>
#include <system_error>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/services/SettingsFileParse.h"

namespace engine {
namespace {

std::atomic<SettingsStore*> currentStore{nullptr};

// T must be exactly one of the variant's types, since get_if converts nothing: an int 1 read as
// bool gives the default, not true.
template <typename T>
T valueOr(const auto& values, std::string_view key, T defaultValue) {
  // The map's std::less<> lets find take the string_view without building a std::string.
  const auto found = values.find(key);
  if (found == values.end()) return defaultValue;
  if (const T* value = std::get_if<T>(&found->second)) return *value;
  return defaultValue;
}

}  // namespace

SettingsStore* SettingsStore::current() { return currentStore.load(); }
void SettingsStore::setCurrent(SettingsStore* store) { currentStore.store(store); }

SettingsStore::SettingsStore(std::string_view folder)
    : folder_(FileUtils::absoluteFolder(folder.empty() ? "." : folder)) {
  path_ = folder_ + std::string(kFileName);
  load();
  FileUtils::removeStaleTemporaries(folder_);
}

void SettingsStore::load() {
  std::error_code error;
  // The error_code form reports a failure through status instead of throwing out of the
  // constructor.
  const auto status = std::filesystem::status(path_, error);
  if (!std::filesystem::exists(status)) return;  // first run
  // A folder under this name, for instance, stays where it is: only regular files are set aside.
  if (!std::filesystem::is_regular_file(status)) {
    Log::error("Settings file %s is not a regular file; using defaults", path_.c_str());
    return;
  }
  FileUtils files;
  const std::optional<std::vector<uint8_t>> bytes = files.readFile(path_);
  if (!bytes) {
    // Set aside, or the next set would replace what it holds with the defaults.
    setAside("it could not be read");
    return;
  }
  std::string problem;
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  std::optional<SettingsFileContent> content = parseSettingsFile(text, &problem);
  if (!content) {
    setAside(problem.c_str());
    return;
  }
  // Reached only after a successful parse, so a rejected file leaves no partial values behind.
  values_ = std::move(content->values);
  // The next set writes the file without them; every other value stays.
  for (const auto& [key, kind] : content->skipped) {
    Log::warning("Settings file %s: \"%s\" holds %s, not a boolean, integer or text; left out",
                 path_.c_str(), key.c_str(), kind.c_str());
  }
}

void SettingsStore::setAside(const char* problem) {
  std::error_code error;
  std::string aside;
  // Takes the first unused number, so earlier copies are kept: with .corrupt-1 present, n goes to
  // 2 and the file becomes .corrupt-2.
  for (int n = 1;; ++n) {
    aside = path_ + ".corrupt-" + std::to_string(n);
    if (!std::filesystem::exists(aside, error)) break;
  }
  std::filesystem::rename(path_, aside, error);
  if (error) {
    Log::error("Settings file %s is corrupt (%s); using defaults; moving it aside failed: %s",
               path_.c_str(), problem, error.message().c_str());
    return;
  }
  Log::error("Settings file %s is corrupt (%s); using defaults; kept as %s", path_.c_str(), problem,
             aside.c_str());
}

bool SettingsStore::getBoolForKey(std::string_view key, bool defaultValue) const {
  return valueOr(values_, key, defaultValue);
}

int SettingsStore::getIntegerForKey(std::string_view key, int defaultValue) const {
  return valueOr(values_, key, defaultValue);
}

std::string SettingsStore::getStringForKey(std::string_view key,
                                           std::string_view defaultValue) const {
  // The default becomes a std::string because T is deduced from it, and string_view is not a type
  // the variant holds.
  return valueOr(values_, key, std::string(defaultValue));
}

void SettingsStore::setBoolForKey(std::string_view key, bool value) { set(key, value); }
void SettingsStore::setIntegerForKey(std::string_view key, int value) { set(key, value); }
void SettingsStore::setStringForKey(std::string_view key, std::string_view value) {
  set(key, std::string(value));
}

void SettingsStore::set(std::string_view key, Value value) {
  // Memory changes first, even while writes are held, so a getter sees the new value at once.
  values_.insert_or_assign(std::string(key), std::move(value));
  if (heldWrites_ > 0) {
    unsaved_ = true;
    return;
  }
  save();
}

void SettingsStore::releaseWrite() {
  // The count drops on every call, but only the outermost release goes on: with two alive, the
  // first takes it from 2 to 1 and returns. Without a set in between, nothing is written.
  if (--heldWrites_ > 0 || !unsaved_) return;
  unsaved_ = false;
  save();
}

void SettingsStore::save() const {
  rapidjson::StringBuffer buffer;
  rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
  writer.SetIndent(' ', 2);
  writer.StartObject();
  // The map is ordered, so the members are written sorted by key, whatever order they were set in.
  for (const auto& [key, value] : values_) {
    // The length is passed because a string_view or text may hold a NUL, which would otherwise end
    // it early.
    writer.Key(key.data(), rapidjson::SizeType(key.size()));
    if (const bool* flag = std::get_if<bool>(&value)) {
      writer.Bool(*flag);
    } else if (const int* number = std::get_if<int>(&value)) {
      writer.Int(*number);
    } else {
      // Only the text type is left after the two tests above, so std::get cannot throw here.
      const std::string& text = std::get<std::string>(value);
      writer.String(text.data(), rapidjson::SizeType(text.size()));
    }
  }
  writer.EndObject();
  std::string file(buffer.GetString(), buffer.GetSize());
  file += '\n';
  FileUtils::writeFileAtomically(path_, std::string_view(file));
}

std::vector<std::pair<std::string, std::string>> SettingsStore::entries() const {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& [key, value] : values_) {
    if (const bool* flag = std::get_if<bool>(&value)) {
      out.emplace_back(key, *flag ? "true" : "false");
    } else if (const int* number = std::get_if<int>(&value)) {
      out.emplace_back(key, std::to_string(*number));
    } else {
      out.emplace_back(key, std::get<std::string>(value));
    }
  }
  return out;
}

}  // namespace engine
