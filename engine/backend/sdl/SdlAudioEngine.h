#pragma once
// Music and effects through SDL2_mixer (opened when the engine is made: MixerLibrary.h). Implements
// every AudioEngine call except pitch, which the mixer cannot change (effects always play at their
// own speed).
//
// Clips are looked up through FileUtils and decoded on first use; effects stay decoded for the
// engine's lifetime, music is streamed. A missing or undecodable clip gives no sound, and a log
// line the first time it is played as music and as an effect; without an audio device the engine
// keeps its state silently, so the game runs the same. Every call is also recorded in the event log
// (engine/services/AudioEvents.h).
//
// 32 mixing channels: enough for a voice, its praise, effects and a particle burst at once.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/ReportedClips.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class MixerLibrary;

class SdlAudioEngine final : public AudioEngine {
 public:
  // Opens the default output device (SDL_AUDIODRIVER=dummy gives a silent one); without
  // openDevice (a muted run), neither the mixer nor a device is opened and the engine is silent.
  // No device to be had is a warning: the game plays on silently.
  explicit SdlAudioEngine(FileUtils files, bool openDevice = true);
  ~SdlAudioEngine() override;
  SdlAudioEngine(const SdlAudioEngine&) = delete;
  SdlAudioEngine& operator=(const SdlAudioEngine&) = delete;

  void playBackgroundMusic(std::string_view file, bool loop) override;
  void stopBackgroundMusic() override;
  void pauseBackgroundMusic() override;
  void resumeBackgroundMusic() override;
  // Also false once a track that does not loop has ended.
  bool isBackgroundMusicPlaying() const override;

  int playEffect(std::string_view file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                 float gain = 1.0f) override;
  void stopEffect(int id) override;
  void stopAllEffects() override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  bool isAnyEffectPlaying() const override;
  bool isEffectPlaying(int id) const override;

  void setMuted(bool muted) override;

  bool hasDevice() const { return device_; }
  MusicState musicState() const { return musicState_; }
  // Effects sounding now.
  int playingEffectCount() const;

  static constexpr int kChannels = 32;

 private:
  struct Clip {
    Mix_Chunk* chunk = nullptr;
    std::string error;  // why chunk is null
  };
  // The full path of a clip, or "" with a log line (the first time).
  std::string locate(std::string_view file, const char* kind);
  const Clip& effectClip(std::string_view file);
  void freeMusic();

  FileUtils files_;
  const MixerLibrary* mix_;  // null: SDL2_mixer could not be opened (silent)
  bool device_ = false;
  bool muted_ = false;
  MusicState musicState_ = MusicState::Stopped;
  Mix_Music* music_ = nullptr;
  std::unordered_map<std::string, Clip> effects_;
  ReportedClips reported_;
  std::vector<int> effectOnChannel_;  // id of the effect each channel plays last
  int nextEffectId_ = 1;
};

}  // namespace engine
