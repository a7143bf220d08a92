#pragma once
// The event-log lines of the audio calls, one function per call, so that every audio backend
// records the same shapes and tests and scripts read what would have been heard:
//   {"type":"music","op":"play","file":"bgm_tallytune.mp3","loop":true}
//   {"type":"music","op":"pause"}            (also "resume", "stop")
//   {"type":"sound","file":"playSound.mp3","id":3}   ("loop":true when looping; id 0: not played)
//   {"type":"sound","op":"stopAll"}          (also "stop" with "id", "pauseAll", "resumeAll")
//   {"type":"audio","op":"mute","muted":true}
#include <string_view>

namespace engine::audio_events {

void playMusic(std::string_view file, bool loop);
void stopMusic();
void pauseMusic();
void resumeMusic();
void playEffect(std::string_view file, int id, bool loop);
void stopEffect(int id);
void stopAllEffects();
void pauseAllEffects();
void resumeAllEffects();
void setMuted(bool muted);

}  // namespace engine::audio_events
