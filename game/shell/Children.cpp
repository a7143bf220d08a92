/*
 * Keeps two stored numbers, how many children there are and who is current, and turns the current
 * one into a prefix for setting keys.
 */
#include "game/shell/Children.h"

#include "engine/base/Log.h"
#include "game/shell/StoredSettings.h"

namespace game::children {

namespace {

// A value outside 1..highest reads as 1: with two children, a stored current child of 3 gives
// child 1.
int stored(const char* key, int highest) {
  const int value = settings::getInt(key);
  return value >= 1 && value <= highest ? value : 1;
}

}  // namespace

int count() { return stored(kCountKey, kMost); }

int current() { return stored(kCurrentKey, count()); }

void select(int child) {
  if (child < 1 || child > count()) {
    engine::Log::error("children: no child %d of %d; child %d plays on", child, count(), current());
    return;
  }
  settings::setInt(kCurrentKey, child);
}

bool add() {
  const int children = count();
  if (children >= kMost) return false;
  const settings::WriteTogether oneWrite;
  settings::setInt(kCountKey, children + 1);
  settings::setInt(kCurrentKey, children + 1);
  return true;
}

std::string keyOf(int child, const std::string& base) {
  // Child 1 uses the bare key; for child 2, "stars" becomes "child2.stars".
  return child <= 1 ? base : "child" + std::to_string(child) + "." + base;
}

std::string key(const std::string& base) { return keyOf(current(), base); }

std::string nameOf(int child) { return "Child " + std::to_string(child); }

}  // namespace game::children
