#pragma once
// The player's stored settings: booleans, integers and texts under plain text keys, kept in
// "settings.json" in the writable folder, a JSON object such as
//   {"getPosterTurnIndex": 1, "isFirstTime": true, "webPosterGameLink1": "market://..."}
// Loaded once at construction; every set writes the whole file through an atomic replacement,
// so a crash or power cut leaves either the previous or the new settings, never a torn file.
//
// A key never written reads as the caller's default (false, 0, ""), and so does a key stored
// with another type. A value of another kind in the file (a fraction, null, an array) gives one
// log line and is left out; the other keys load. A file that cannot be read or parsed gives one
// log line and the defaults, and is renamed to "settings.json.corrupt-<n>" so that nothing is
// overwritten silently. When the folder cannot be written, every set is logged and the values
// still live in memory for the run.
// Main thread only.
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/services/SettingsFileParse.h"

namespace engine {

class SettingsStore {
 public:
  static constexpr std::string_view kFileName = "settings.json";

  // folder is the writable folder, with or without a trailing '/', absolute or relative to the
  // working folder of now. Temporaries that killed writes left in it are removed.
  explicit SettingsStore(std::string_view folder);

  bool getBoolForKey(std::string_view key, bool defaultValue = false) const;
  void setBoolForKey(std::string_view key, bool value);
  int getIntegerForKey(std::string_view key, int defaultValue = 0) const;
  void setIntegerForKey(std::string_view key, int value);
  std::string getStringForKey(std::string_view key, std::string_view defaultValue = "") const;
  void setStringForKey(std::string_view key, std::string_view value);

  // Every stored pair sorted by key, values as texts ("true"/"false", decimal, the text itself).
  std::vector<std::pair<std::string, std::string>> entries() const;

  // Sets made while a WriteTogether of this store lives reach the file in one write, when the
  // last one ends: a kill or a power cut keeps all of them or none. Nests.
  class WriteTogether {
   public:
    explicit WriteTogether(SettingsStore& store) : store_(store) { ++store_.heldWrites_; }
    ~WriteTogether() { store_.releaseWrite(); }
    WriteTogether(const WriteTogether&) = delete;
    WriteTogether& operator=(const WriteTogether&) = delete;

   private:
    SettingsStore& store_;
  };

  // The engine's current store, or nullptr. Not owned: a host installs its own through Installed
  // (engine/services/Installed.h), which takes it out again.
  static SettingsStore* current();

 private:
  // Set only through Installed.
  template <class Service>
  friend class Installed;
  static void setCurrent(SettingsStore* store);

  using Value = SettingValue;

  void load();
  void setAside(const char* problem);
  void set(std::string_view key, Value value);
  void save() const;

  std::string folder_;
  std::string path_;
  std::map<std::string, Value, std::less<>> values_;

  void releaseWrite();
  int heldWrites_ = 0;    // WriteTogether objects alive
  bool unsaved_ = false;  // a set waits for the last of them
};

}  // namespace engine
