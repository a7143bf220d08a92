#include "game/shell/GrownUpSettings.h"

#include "engine/base/Log.h"
#include "game/shell/SettingKeys.h"
#include "game/shell/StoredSettings.h"

namespace game::grownups {

bool isGuide() { return settings::getBool(keys::kIsGuide, true); }
void setGuide(bool on) { settings::setBool(keys::kIsGuide, on); }

bool isLinkGate() { return settings::getBool(keys::kIsLinkGate, true); }
void setLinkGate(bool on) { settings::setBool(keys::kIsLinkGate, on); }

bool isVoices() { return settings::getBool(keys::kIsVoices, true); }
void setVoices(bool on) { settings::setBool(keys::kIsVoices, on); }

int numberRange() {
  return settings::getInt(keys::kNumberRange) == kSmallRange ? kSmallRange : kFullRange;
}

void setNumberRange(int highest) {
  if (highest != kSmallRange && highest != kFullRange) {
    engine::Log::error("grown-ups: number range %d refused; it stays %d", highest, numberRange());
    return;
  }
  settings::setInt(keys::kNumberRange, highest);
}

}  // namespace game::grownups
