#include "game/shell/Sound.h"

#include "engine/services/AudioEngine.h"
#include "game/shell/GrownUpSettings.h"

namespace game::sound {

namespace {
engine::AudioEngine* audio() { return engine::AudioEngine::current(); }

// The yielding effect that may still sound (0: none).
int yieldingEffect = 0;
// The last voice, which may still sound (0: none).
int lastVoice = 0;

}  // namespace

int playEffect(std::string_view file) {
  engine::AudioEngine* a = audio();
  if (!a || !grownups::isVoices()) return 0;
  if (a->isEffectPlaying(yieldingEffect)) a->stopEffect(yieldingEffect);
  yieldingEffect = 0;
  return a->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

int playYieldingEffect(std::string_view file) {
  const int id = playEffect(file);
  yieldingEffect = id;
  return id;
}

int playVoice(std::string_view file) {
  engine::AudioEngine* a = audio();
  if (a && a->isEffectPlaying(lastVoice)) a->stopEffect(lastVoice);
  lastVoice = playEffect(file);
  return lastVoice;
}

void playClick() { playEffect(kClick); }

void stopEffect(int id) {
  if (id == yieldingEffect) yieldingEffect = 0;
  engine::AudioEngine* a = audio();
  if (a && a->isEffectPlaying(id)) a->stopEffect(id);
}

void stopAllEffects() {
  yieldingEffect = 0;
  lastVoice = 0;
  if (engine::AudioEngine* a = audio()) a->stopAllEffects();
}

bool isEffectPlaying(int id) {
  engine::AudioEngine* a = audio();
  return a && a->isEffectPlaying(id);
}

bool isEffectSounding() {
  engine::AudioEngine* a = audio();
  return a && a->isAnyEffectPlaying();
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
