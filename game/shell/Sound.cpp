/*
 * Plays, stops and queries sounds on whichever audio engine is current at the call. Effects all
 * start in playEffect, where the voices switch is checked, so yielding effects and voices obey it
 * too. Two remembered ids, one for the last yielding effect and one for the last voice, let a
 * later call silence them.
 */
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
  engine::AudioEngine* audioEngine = audio();
  if (!audioEngine || !grownups::isVoices()) return 0;
  if (audioEngine->isEffectPlaying(yieldingEffect)) audioEngine->stopEffect(yieldingEffect);
  // Forgotten once stopped or finished, so that later calls don't act on an old id.
  yieldingEffect = 0;
  return audioEngine->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

int playYieldingEffect(std::string_view file) {
  const int id = playEffect(file);
  // Set only after playEffect, which stops the previous yielding effect and clears this id; set
  // earlier, it would be lost.
  yieldingEffect = id;
  return id;
}

int playVoice(std::string_view file) {
  engine::AudioEngine* audioEngine = audio();
  // Runs before playEffect checks the voices switch, so a voice still sounding is cut even when
  // the new one is refused and 0 is remembered.
  if (audioEngine && audioEngine->isEffectPlaying(lastVoice)) audioEngine->stopEffect(lastVoice);
  lastVoice = playEffect(file);
  return lastVoice;
}

void playClick() { playEffect(kClick); }

void stopEffect(int id) {
  if (id == yieldingEffect) yieldingEffect = 0;
  engine::AudioEngine* audioEngine = audio();
  if (audioEngine && audioEngine->isEffectPlaying(id)) audioEngine->stopEffect(id);
}

void stopAllEffects() {
  yieldingEffect = 0;
  lastVoice = 0;
  if (engine::AudioEngine* audioEngine = audio()) audioEngine->stopAllEffects();
}

bool isEffectPlaying(int id) {
  engine::AudioEngine* audioEngine = audio();
  return audioEngine && audioEngine->isEffectPlaying(id);
}

bool isEffectSounding() {
  engine::AudioEngine* audioEngine = audio();
  return audioEngine && audioEngine->isAnyEffectPlaying();
}

bool isMusicPlaying() {
  engine::AudioEngine* audioEngine = audio();
  return audioEngine && audioEngine->isBackgroundMusicPlaying();
}

void startMusic() {
  if (engine::AudioEngine* audioEngine = audio())
    audioEngine->playBackgroundMusic(kBackgroundMusic, true);
}

void pauseMusic() {
  if (engine::AudioEngine* audioEngine = audio()) audioEngine->pauseBackgroundMusic();
}

void resumeMusic() {
  if (engine::AudioEngine* audioEngine = audio()) audioEngine->resumeBackgroundMusic();
}

}  // namespace game::sound
