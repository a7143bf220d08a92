#pragma once
// Background music and sound effects, as the game asks for them. Clips are addressed by asset
// file name ("bgm_tallytune.mp3", "playSound.mp3"). The desktop backend plays them through
// SDL2_mixer; the headless backend is silent and records every call.
//
// Music is one track at a time, in one of three states:
//   stopped --play--> playing --pause--> paused --resume--> playing;  stop: any -> stopped.
// pause/resume in the wrong state do nothing. isBackgroundMusicPlaying() is true only in
// "playing": paused music does not count, as on the phones the game was made for, so a resume
// after the app was sent to the background starts the track again.
// A clip that cannot be found or decoded gives one log line and no sound; nothing throws.
// Main thread only.
#include <string_view>

namespace engine {

// For backends and tests that show the state.
enum class MusicState { Stopped, Playing, Paused };

class AudioEngine {
 public:
  virtual ~AudioEngine() = default;

  // Starts file from the beginning, replacing any current track.
  virtual void playBackgroundMusic(std::string_view file, bool loop) = 0;
  virtual void stopBackgroundMusic() = 0;
  virtual void pauseBackgroundMusic() = 0;
  virtual void resumeBackgroundMusic() = 0;
  virtual bool isBackgroundMusicPlaying() const = 0;

  // pitch 1 is the clip's own speed; pan -1 (left) to 1 (right); gain 0 to 1.
  // Returns an id for stopEffect, or 0 when the clip could not be played.
  virtual int playEffect(std::string_view file, bool loop = false, float pitch = 1.0f,
                         float pan = 0.0f, float gain = 1.0f) = 0;
  virtual void stopEffect(int id) = 0;
  virtual void stopAllEffects() = 0;
  virtual void pauseAllEffects() = 0;
  virtual void resumeAllEffects() = 0;
  // Whether an effect is sounding now (paused effects are not): lets the game wait until a
  // voice has finished before it starts another.
  virtual bool isAnyEffectPlaying() const = 0;
  virtual bool isEffectPlaying(int id) const = 0;

  // Silences all output without changing any state (the desktop --mute option).
  virtual void setMuted(bool muted) = 0;

  // The engine's current audio engine, or nullptr. Not owned: a host installs its own through
  // Installed (engine/services/Installed.h), which takes it out again.
  static AudioEngine* current();

 private:
  // Set only through Installed.
  template <class Service>
  friend class Installed;
  static void setCurrent(AudioEngine* engine);
};

}  // namespace engine
