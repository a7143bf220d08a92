#include "game/shell/Sound.h"

#include "engine/services/AudioEngine.h"

namespace game::sound {

namespace {
engine::AudioEngine* audio() { return engine::AudioEngine::current(); }
}  // namespace

void playEffect(std::string_view file) {
  if (engine::AudioEngine* a = audio()) a->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void playClick() { playEffect(kClick); }

void stopAllEffects() {
  if (engine::AudioEngine* a = audio()) a->stopAllEffects();
}

bool isMusicPlaying() {
  engine::AudioEngine* a = audio();
  return a && a->isBackgroundMusicPlaying();
}

void startMusic() {
  if (engine::AudioEngine* a = audio()) a->playBackgroundMusic(kBackgroundMusic, true);
}

void pauseMusic() {
  if (engine::AudioEngine* a = audio()) a->pauseBackgroundMusic();
}

void resumeMusic() {
  if (engine::AudioEngine* a = audio()) a->resumeBackgroundMusic();
}

}  // namespace game::sound
