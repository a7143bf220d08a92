/*
 * Turns each audio call into one recordEvent line, typed "music" for the track, "sound" for
 * effects and "audio" for muting. Nothing here plays a sound or keeps state between calls.
 */
#include "engine/services/AudioEvents.h"

#include <vector>

#include "engine/base/Log.h"

namespace engine::audio_events {

void playMusic(std::string_view file, bool loop) {
  recordEvent("music", {{"op", "play"}, {"file", file}, {"loop", loop}});
}

void stopMusic() { recordEvent("music", {{"op", "stop"}}); }

void pauseMusic() { recordEvent("music", {{"op", "pause"}}); }

void resumeMusic() { recordEvent("music", {{"op", "resume"}}); }

void playEffect(std::string_view file, int id, bool loop) {
  std::vector<EventField> fields = {{"file", file}, {"id", id}};
  // One-shot effects leave the loop field out, so its absence reads as false; playMusic writes it
  // either way.
  if (loop) fields.emplace_back("loop", true);
  recordEvent("sound", std::move(fields));
}

void stopEffect(int id) { recordEvent("sound", {{"op", "stop"}, {"id", id}}); }

void stopAllEffects() { recordEvent("sound", {{"op", "stopAll"}}); }

void pauseAllEffects() { recordEvent("sound", {{"op", "pauseAll"}}); }

void resumeAllEffects() { recordEvent("sound", {{"op", "resumeAll"}}); }

void setMuted(bool muted) { recordEvent("audio", {{"op", "mute"}, {"muted", muted}}); }

}  // namespace engine::audio_events
