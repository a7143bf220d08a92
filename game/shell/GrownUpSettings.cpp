/*
 * Reads and writes the grown-ups' choices through the settings store. The three switches sit under
 * one plain key shared by the children, while number range and daily limit go through
 * children::key and so follow the child playing.
 */
#include "game/shell/GrownUpSettings.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "game/shell/Children.h"
#include "game/shell/SettingKeys.h"
#include "game/shell/StoredSettings.h"

namespace game::grownups {

bool isGuide() { return settings::getBool(keys::kIsGuide, true); }
void setGuide(bool on) { settings::setBool(keys::kIsGuide, on); }

bool isLinkGate() { return settings::getBool(keys::kIsLinkGate, true); }
void setLinkGate(bool on) { settings::setBool(keys::kIsLinkGate, on); }

bool isVoices() { return settings::getBool(keys::kIsVoices, true); }
void setVoices(bool on) { settings::setBool(keys::kIsVoices, on); }

// Only a stored 5 gives 5; a 7, or the 0 read without a store, gives 10.
int numberRange() {
  return settings::getInt(children::key(keys::kNumberRange)) == kSmallRange ? kSmallRange
                                                                            : kFullRange;
}

void setNumberRange(int highest) {
  if (highest != kSmallRange && highest != kFullRange) {
    engine::Log::error("grown-ups: number range %d refused; it stays %d", highest, numberRange());
    return;
  }
  settings::setInt(children::key(keys::kNumberRange), highest);
}

int dailyLimitMinutes() {
  const int minutes = settings::getInt(children::key(keys::kDailyLimit));
  return minutes > 0 ? minutes : 0;
}

// Unlike setNumberRange, a bad value is clamped, not refused: -15 is stored as 0, no limit.
void setDailyLimitMinutes(int minutes) {
  settings::setInt(children::key(keys::kDailyLimit), std::max(0, minutes));
}

}  // namespace game::grownups
