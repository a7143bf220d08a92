#pragma once
// Headless audio: silent, but it keeps the music state a real device would have and records every
// call in the event log (engine/services/AudioEvents.h), so tests and scripts can check what would
// have been heard.
// Clip files are looked up through FileUtils, so a missing asset shows up as one log line here
// (the first time it is played as music and as an effect) just as it would on a device.
//
// Given a clock, it also knows when each effect would fall silent (the clip's length from its MP3
// frames, from the time it started; a loop sounds until stopped; pausing holds the time left), so
// that isAnyEffectPlaying() answers as a device would.
#include <functional>
#include <map>
#include <string>

#include "engine/assets/FileUtils.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/ReportedClips.h"

namespace engine {

class RecordingAudioEngine : public AudioEngine {
 public:
  // Keeps its own copy of the file lookup (search paths are fixed at start-up).
  explicit RecordingAudioEngine(FileUtils files, std::function<double()> clock = {});

  void playBackgroundMusic(std::string_view file, bool loop) override;
  void stopBackgroundMusic() override;
  void pauseBackgroundMusic() override;
  void resumeBackgroundMusic() override;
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

  MusicState musicState() const { return musicState_; }
  // The current track ("" when stopped) and whether it loops.
  const std::string& musicFile() const { return musicFile_; }
  bool musicLoops() const { return musicLoops_; }
  bool effectsPaused() const { return effectsPaused_; }
  bool isMuted() const { return muted_; }

 private:
  bool clipExists(std::string_view file, const char* kind);
  // Seconds the clip plays (0 when its frames cannot be read), measured once per file.
  double clipSeconds(std::string_view file);
  double now() const { return clock_ ? clock_() : 0; }

  FileUtils files_;
  MusicState musicState_ = MusicState::Stopped;
  std::string musicFile_;
  bool musicLoops_ = false;
  bool effectsPaused_ = false;
  bool muted_ = false;
  int nextEffectId_ = 1;
  std::function<double()> clock_;
  std::map<std::string, double, std::less<>> clipSeconds_;
  std::map<int, double> effectEnds_;  // effect id -> the time it falls silent
  double pausedAt_ = 0;
  ReportedClips reported_;
};

}  // namespace engine
