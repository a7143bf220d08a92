/*
 * Plays nothing but tracks what would be sounding. Each call goes to the event log through
 * audio_events, then updates the state that the queries read. Effects are held as end times on the
 * caller's clock, so nothing runs in the background: a query compares those times with now().
 */
#include "engine/backend/headless/RecordingAudioEngine.h"

#include <limits>
#include <utility>

#include "engine/assets/Mp3Length.h"
#include "engine/base/Log.h"
#include "engine/services/AudioEvents.h"

namespace engine {

RecordingAudioEngine::RecordingAudioEngine(FileUtils files, std::function<double()> clock)
    : files_(std::move(files)), clock_(std::move(clock)) {}

// A failure is cached as 0 too, so an unreadable file is read only once and its effect ends at the
// moment it starts.
double RecordingAudioEngine::clipSeconds(std::string_view file) {
  if (auto known = clipSeconds_.find(file); known != clipSeconds_.end()) return known->second;
  double seconds = 0;
  if (auto bytes = files_.readFile(file)) seconds = mp3Seconds(*bytes).value_or(0);
  clipSeconds_.emplace(std::string(file), seconds);
  return seconds;
}

bool RecordingAudioEngine::clipExists(std::string_view file, const char* kind) {
  if (files_.isFileExist(file)) return true;
  if (reported_.firstReport(kind, file)) {
    Log::error("%s file not found: %.*s", kind, int(file.size()), file.data());
  }
  return false;
}

void RecordingAudioEngine::playBackgroundMusic(std::string_view file, bool loop) {
  const bool found = clipExists(file, "Music");
  audio_events::playMusic(file, loop);
  // A device drops the old track before it opens the new one, so a missing file means silence.
  musicState_ = found ? MusicState::Playing : MusicState::Stopped;
  musicFile_ = found ? std::string(file) : std::string();
  musicLoops_ = found && loop;
}

void RecordingAudioEngine::stopBackgroundMusic() {
  audio_events::stopMusic();
  musicState_ = MusicState::Stopped;
  musicFile_.clear();
  musicLoops_ = false;
}

void RecordingAudioEngine::pauseBackgroundMusic() {
  audio_events::pauseMusic();
  // Only playing music can be paused; otherwise a later resume would start music that had been
  // stopped.
  if (musicState_ == MusicState::Playing) musicState_ = MusicState::Paused;
}

void RecordingAudioEngine::resumeBackgroundMusic() {
  audio_events::resumeMusic();
  if (musicState_ == MusicState::Paused) musicState_ = MusicState::Playing;
}

bool RecordingAudioEngine::isBackgroundMusicPlaying() const {
  return musicState_ == MusicState::Playing;
}

int RecordingAudioEngine::playEffect(std::string_view file, bool loop, float, float, float) {
  // A missing file gets id 0 and uses up no number; the attempt is still recorded.
  const int id = clipExists(file, "Sound") ? nextEffectId_++ : 0;
  audio_events::playEffect(file, id, loop);
  if (id != 0 && clock_) {
    // Drops finished effects so the map does not grow with each sound. While paused, the stored
    // times are out of date: an effect ending at 5 and paused at 3 still has 2 seconds left at 6.
    if (!effectsPaused_)
      std::erase_if(effectEnds_, [t = now()](const auto& e) { return e.second <= t; });
    effectEnds_[id] = loop ? std::numeric_limits<double>::infinity() : now() + clipSeconds(file);
  }
  return id;
}

void RecordingAudioEngine::stopEffect(int id) {
  audio_events::stopEffect(id);
  effectEnds_.erase(id);
}

void RecordingAudioEngine::stopAllEffects() {
  audio_events::stopAllEffects();
  effectEnds_.clear();
}

void RecordingAudioEngine::pauseAllEffects() {
  audio_events::pauseAllEffects();
  // A second pause must not move the start of the first.
  if (!effectsPaused_) pausedAt_ = now();
  effectsPaused_ = true;
}

void RecordingAudioEngine::resumeAllEffects() {
  audio_events::resumeAllEffects();
  if (effectsPaused_) {
    // Shifts the ends by the length of the pause: paused at 3 and resumed at 6, an end of 5
    // becomes 8. A loop's infinite end stays infinite.
    const double held = now() - pausedAt_;
    for (auto& [id, end] : effectEnds_) end += held;
  }
  effectsPaused_ = false;
}

bool RecordingAudioEngine::isAnyEffectPlaying() const {
  if (effectsPaused_) return false;
  const double t = now();
  for (const auto& [id, end] : effectEnds_) {
    if (end > t) return true;
  }
  return false;
}

bool RecordingAudioEngine::isEffectPlaying(int id) const {
  const auto effect = effectEnds_.find(id);
  return !effectsPaused_ && effect != effectEnds_.end() && effect->second > now();
}

void RecordingAudioEngine::setMuted(bool muted) {
  audio_events::setMuted(muted);
  muted_ = muted;
}

}  // namespace engine
