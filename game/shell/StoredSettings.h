#pragma once
// The six operations the game uses on the engine's settings store, and a grouping of writes.
// Without an installed store (a front-end that set none up) reads give false, 0 or "" and writes
// are dropped, with one log line, so a missing store never crashes a screen.
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/SettingsStore.h"

namespace game::settings {

bool getBool(std::string_view key);
// A key never written (or stored with another type) reads as defaultValue.
bool getBool(std::string_view key, bool defaultValue);
void setBool(std::string_view key, bool value);
int getInt(std::string_view key);
void setInt(std::string_view key, int value);
std::string getString(std::string_view key);
void setString(std::string_view key, std::string_view value);

// Sets made while one lives are stored in one write when it ends, so that a kill keeps all of
// them or none (a grown-up's "forget" is never half done).
class WriteTogether {
 public:
  WriteTogether();

 private:
  std::optional<engine::SettingsStore::WriteTogether> held_;
};

}  // namespace game::settings
