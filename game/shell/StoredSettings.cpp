/*
 * Looks up the current settings store on every call and passes the read or write on to it; with no
 * store a read gives its fallback and a write is dropped. Every function goes through store(),
 * which also logs the absence.
 */
#include "game/shell/StoredSettings.h"

#include "engine/base/Log.h"
#include "engine/services/SettingsStore.h"

namespace game::settings {

namespace {

engine::SettingsStore* store() {
  engine::SettingsStore* current = engine::SettingsStore::current();
  // Static, so that the error is logged once however many calls follow. Only the flag is
  // remembered, so a store installed later is still picked up.
  static bool reported = false;
  if (!current && !reported) {
    reported = true;
    engine::Log::error("settings: no settings store installed; nothing is kept");
  }
  return current;
}

}  // namespace

bool getBool(std::string_view key) {
  engine::SettingsStore* s = store();
  return s && s->getBoolForKey(key);
}

bool getBool(std::string_view key, bool defaultValue) {
  engine::SettingsStore* s = store();
  return s ? s->getBoolForKey(key, defaultValue) : defaultValue;
}

void setBool(std::string_view key, bool value) {
  if (engine::SettingsStore* s = store()) s->setBoolForKey(key, value);
}

int getInt(std::string_view key) {
  engine::SettingsStore* s = store();
  return s ? s->getIntegerForKey(key) : 0;
}

void setInt(std::string_view key, int value) {
  if (engine::SettingsStore* s = store()) s->setIntegerForKey(key, value);
}

std::string getString(std::string_view key) {
  engine::SettingsStore* s = store();
  return s ? s->getStringForKey(key) : std::string();
}

void setString(std::string_view key, std::string_view value) {
  if (engine::SettingsStore* s = store()) s->setStringForKey(key, value);
}

WriteTogether::WriteTogether() {
  // Without a store held_ stays empty; otherwise the engine's grouping object lives exactly as
  // long as this one.
  if (engine::SettingsStore* s = store()) held_.emplace(*s);
}

}  // namespace game::settings
