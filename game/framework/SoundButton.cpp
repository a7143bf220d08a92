/*
 * Brings the music and the button's picture in line with the stored setting.
 */
#include "game/framework/SoundButton.h"

#include "game/shell/SettingKeys.h"
#include "game/shell/Sound.h"
#include "game/shell/StoredSettings.h"

namespace game::sound_button {

void show(engine::MenuItemImage& button, bool on) {
  const char* picture = on ? kOnPicture : kOffPicture;
  button.setImages(picture, picture);
}

void followSetting(engine::MenuItemImage& button) {
  // On with music already playing changes nothing, not even the picture, so the button must show
  // the right one by then.
  if (!settings::getBool(keys::kIsSound)) {
    sound::pauseMusic();
    show(button, false);
  } else if (!sound::isMusicPlaying()) {
    sound::startMusic();
    show(button, true);
  }
}

}  // namespace game::sound_button
