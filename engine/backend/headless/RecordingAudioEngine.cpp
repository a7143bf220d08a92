#include "engine/backend/headless/RecordingAudioEngine.h"

#include <utility>

#include "engine/base/Log.h"

namespace engine {

RecordingAudioEngine::RecordingAudioEngine(FileUtils files) : files_(std::move(files)) {}

bool RecordingAudioEngine::clipExists(std::string_view file, const char* kind) const {
  if (files_.isFileExist(file)) return true;
  Log::error("%s file not found: %.*s", kind, int(file.size()), file.data());
  return false;
}

void RecordingAudioEngine::playBackgroundMusic(std::string_view file, bool loop) {
  const bool found = clipExists(file, "Music");
  recordEvent("music", {{"op", "play"}, {"file", file}, {"loop", loop}});
  // A device drops the old track before it opens the new one, so a missing file means silence.
  musicState_ = found ? MusicState::Playing : MusicState::Stopped;
  musicFile_ = found ? std::string(file) : std::string();
  musicLoops_ = found && loop;
}

void RecordingAudioEngine::stopBackgroundMusic() {
  recordEvent("music", {{"op", "stop"}});
  musicState_ = MusicState::Stopped;
  musicFile_.clear();
  musicLoops_ = false;
}

void RecordingAudioEngine::pauseBackgroundMusic() {
  recordEvent("music", {{"op", "pause"}});
  if (musicState_ == MusicState::Playing) musicState_ = MusicState::Paused;
}

void RecordingAudioEngine::resumeBackgroundMusic() {
  recordEvent("music", {{"op", "resume"}});
  if (musicState_ == MusicState::Paused) musicState_ = MusicState::Playing;
}

bool RecordingAudioEngine::isBackgroundMusicPlaying() const {
  return musicState_ == MusicState::Playing;
}

int RecordingAudioEngine::playEffect(std::string_view file, bool loop, float, float, float) {
  const int id = clipExists(file, "Sound") ? nextEffectId_++ : 0;
  std::vector<EventField> fields = {{"file", file}, {"id", id}};
  if (loop) fields.emplace_back("loop", true);
  recordEvent("sound", std::move(fields));
  return id;
}

void RecordingAudioEngine::stopEffect(int id) { recordEvent("sound", {{"op", "stop"}, {"id", id}}); }

void RecordingAudioEngine::stopAllEffects() { recordEvent("sound", {{"op", "stopAll"}}); }

void RecordingAudioEngine::pauseAllEffects() {
  recordEvent("sound", {{"op", "pauseAll"}});
  effectsPaused_ = true;
}

void RecordingAudioEngine::resumeAllEffects() {
  recordEvent("sound", {{"op", "resumeAll"}});
  effectsPaused_ = false;
}

void RecordingAudioEngine::setMuted(bool muted) {
  recordEvent("audio", {{"op", "mute"}, {"muted", muted}});
  muted_ = muted;
}

}  // namespace engine
