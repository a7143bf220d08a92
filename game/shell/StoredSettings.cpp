/*
 * Forwards each read and write to the engine's current settings store. Every function asks store()
 * afresh and checks for null, so a store installed later is picked up by the next call.
 */
#include "game/shell/StoredSettings.h"

#include "engine/base/Log.h"
#include "engine/services/SettingsStore.h"

namespace game::settings {

namespace {

engine::SettingsStore* store() {
  engine::SettingsStore* current = engine::SettingsStore::current();
  // Lives for the whole run, so the missing store is logged at the first call that finds none and
  // not at every read after it.
  static bool reported = false;
  if (!current && !reported) {
    reported = true;
    engine::Log::error("settings: no settings store installed; nothing is kept");
  }
  return current;
}

}  // namespace

bool getBool(std::string_view key) {
  engine::SettingsStore* current = store();
  return current && current->getBoolForKey(key);
}

bool getBool(std::string_view key, bool defaultValue) {
  engine::SettingsStore* current = store();
  // Without a store the caller's default is returned, so a switch that defaults to on stays on.
  return current ? current->getBoolForKey(key, defaultValue) : defaultValue;
}

void setBool(std::string_view key, bool value) {
  if (engine::SettingsStore* current = store()) current->setBoolForKey(key, value);
}

int getInt(std::string_view key) {
  engine::SettingsStore* current = store();
  return current ? current->getIntegerForKey(key) : 0;
}

void setInt(std::string_view key, int value) {
  if (engine::SettingsStore* current = store()) current->setIntegerForKey(key, value);
}

std::string getString(std::string_view key) {
  engine::SettingsStore* current = store();
  return current ? current->getStringForKey(key) : std::string();
}

void setString(std::string_view key, std::string_view value) {
  if (engine::SettingsStore* current = store()) current->setStringForKey(key, value);
}

WriteTogether::WriteTogether() {
  // Stays empty without a store; otherwise the engine's grouping ends when this object is
  // destroyed.
  if (engine::SettingsStore* current = store()) held_.emplace(*current);
}

}  // namespace game::settings
