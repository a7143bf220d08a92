/*
 * Plays one music track and many short effects through SDL2_mixer, and goes on silently when no
 * device opens. The constructor sets device_ last, once the output is open, and mixer calls
 * elsewhere depend on it, or on music_, which is loaded only with a device. Playback commands are
 * also passed to audio_events, device or not. Effects are loaded once and cached by file name;
 * effectOnChannel_ holds the id last started on each channel, which is how an id finds its channel
 * again.
 */
#include "engine/backend/sdl/SdlAudioEngine.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "engine/backend/sdl/MixerLibrary.h"
#include "engine/base/Log.h"
#include "engine/services/AudioEvents.h"

namespace engine {
namespace {

std::string text(std::string_view view) { return std::string(view); }

}  // namespace

SdlAudioEngine::SdlAudioEngine(FileUtils files, bool openDevice)
    : files_(std::move(files)),
      mix_(openDevice ? MixerLibrary::get() : nullptr),
      effectOnChannel_(kChannels, 0) {
  if (!openDevice) {
    Log::info("audio: muted: no output device opened");
    return;
  }
  if (!mix_) {
    Log::error("audio: no SDL2_mixer: silent");
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::warning("audio: no audio subsystem (%s): silent", SDL_GetError());
    return;
  }
  // A missing MP3 decoder is only a warning: the device still opens and other formats can play.
  if ((mix_->Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
    Log::warning("audio: no MP3 decoder: %s", Mix_GetError());
  }
  if (mix_->OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::warning("audio: no output device (%s): silent", Mix_GetError());
    // Undone here because the destructor returns early while device_ is false.
    mix_->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  mix_->AllocateChannels(kChannels);
  device_ = true;
}

SdlAudioEngine::~SdlAudioEngine() {
  if (!device_) return;
  // Playback stops before the chunks are freed, and the chunks and music go before the audio
  // device closes.
  mix_->HaltChannel(-1);
  freeMusic();
  for (auto& [name, clip] : effects_) mix_->FreeChunk(clip.chunk);
  mix_->CloseAudio();
  mix_->Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudioEngine::locate(std::string_view file, const char* kind) {
  std::string path = files_.fullPathForFilename(file);
  if (path.empty() && reported_.firstReport(kind, file)) {
    Log::error("%s file not found: %.*s", kind, int(file.size()), file.data());
  }
  return path;
}

void SdlAudioEngine::freeMusic() {
  if (!music_) return;
  mix_->HaltMusic();
  mix_->FreeMusic(music_);
  music_ = nullptr;
}

void SdlAudioEngine::playBackgroundMusic(std::string_view file, bool loop) {
  audio_events::playMusic(file, loop);
  freeMusic();
  musicState_ = MusicState::Stopped;
  const std::string path = locate(file, "Music");
  if (path.empty()) return;
  // Without a device the state is still kept, so a track whose file exists reports as playing
  // until it is paused or stopped.
  if (!device_) {
    musicState_ = MusicState::Playing;
    return;
  }
  music_ = mix_->LoadMUS(path.c_str());
  if (!music_) {
    if (reported_.firstReport("Music", file)) {
      Log::error("Music cannot be decoded: %s (%s)", text(file).c_str(), Mix_GetError());
    }
    return;
  }
  if (mix_->PlayMusic(music_, loop ? -1 : 1) != 0) {
    if (reported_.firstReport("Music", file)) {
      Log::error("Music cannot be played: %s (%s)", text(file).c_str(), Mix_GetError());
    }
    freeMusic();
    return;
  }
  musicState_ = MusicState::Playing;
}

void SdlAudioEngine::stopBackgroundMusic() {
  audio_events::stopMusic();
  freeMusic();
  musicState_ = MusicState::Stopped;
}

void SdlAudioEngine::pauseBackgroundMusic() {
  audio_events::pauseMusic();
  if (musicState_ != MusicState::Playing) return;
  if (music_) mix_->PauseMusic();
  musicState_ = MusicState::Paused;
}

void SdlAudioEngine::resumeBackgroundMusic() {
  audio_events::resumeMusic();
  if (musicState_ != MusicState::Paused) return;
  if (music_) mix_->ResumeMusic();
  musicState_ = MusicState::Playing;
}

bool SdlAudioEngine::isBackgroundMusicPlaying() const {
  if (musicState_ != MusicState::Playing) return false;
  // Without loaded music the state alone answers. With it the mixer is asked as well, because
  // musicState_ stays Playing after an unlooped track has run out.
  return !music_ || mix_->PlayingMusic() != 0;
}

// Failures are cached like successes, with a null chunk and the reason, so a bad file is not
// searched for or decoded again on each play. Needs an open device, as it calls the mixer.
const SdlAudioEngine::Clip& SdlAudioEngine::effectClip(std::string_view file) {
  auto found = effects_.find(text(file));
  if (found != effects_.end()) return found->second;
  Clip clip;
  const std::string path = files_.fullPathForFilename(file);
  if (path.empty()) {
    clip.error = "file not found";
  } else if (!(clip.chunk = mix_->LoadWAV(path.c_str()))) {
    clip.error = Mix_GetError();
  }
  return effects_.emplace(text(file), std::move(clip)).first->second;
}

int SdlAudioEngine::playEffect(std::string_view file, bool loop, float, float pan, float gain) {
  int id = 0;
  if (!device_) {
    // With no device an effect still gets an id if its file exists; 0 means that nothing was
    // started.
    if (!locate(file, "Sound").empty()) id = nextEffectId_++;
  } else if (const Clip& clip = effectClip(file); !clip.chunk) {
    if (reported_.firstReport("Sound", file)) {
      Log::error("Sound cannot be played: %s (%s)", text(file).c_str(), clip.error.c_str());
    }
  } else if (const int channel = mix_->PlayChannel(-1, clip.chunk, loop ? -1 : 0); channel < 0) {
    Log::warning("Sound dropped, every channel busy: %s", text(file).c_str());
  } else {
    id = nextEffectId_++;
    // Replaces the id of the effect that used this channel before, so that older id no longer
    // finds a channel.
    effectOnChannel_[size_t(channel)] = id;
    pan = std::clamp(pan, -1.0f, 1.0f);
    // Panning only turns down the far side: pan 0 gives 255 and 255, pan 0.5 gives 127 left and
    // 255 right, pan -1 gives 255 and 0.
    mix_->SetPanning(channel, Uint8(255 * std::min(1.0f, 1 - pan)),
                     Uint8(255 * std::min(1.0f, 1 + pan)));
    mix_->Volume(channel, int(MIX_MAX_VOLUME * std::clamp(gain, 0.0f, 1.0f)));
  }
  audio_events::playEffect(file, id, loop);
  return id;
}

void SdlAudioEngine::stopEffect(int id) {
  audio_events::stopEffect(id);
  if (!device_ || id == 0) return;
  auto channel = std::find(effectOnChannel_.begin(), effectOnChannel_.end(), id);
  // Entries stay after an effect ends, so this may halt a channel that is already idle, which does
  // nothing.
  if (channel != effectOnChannel_.end()) mix_->HaltChannel(int(channel - effectOnChannel_.begin()));
}

void SdlAudioEngine::stopAllEffects() {
  audio_events::stopAllEffects();
  if (device_) mix_->HaltChannel(-1);
}

void SdlAudioEngine::pauseAllEffects() {
  audio_events::pauseAllEffects();
  if (device_) mix_->Pause(-1);
}

void SdlAudioEngine::resumeAllEffects() {
  audio_events::resumeAllEffects();
  if (device_) mix_->Resume(-1);
}

void SdlAudioEngine::setMuted(bool muted) {
  audio_events::setMuted(muted);
  muted_ = muted;
  if (!device_) return;
  // Effects and music have separate volumes in the mixer. The master volume scales the channels,
  // so each effect's own gain survives muting.
  mix_->MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
  mix_->VolumeMusic(muted ? 0 : MIX_MAX_VOLUME);
}

int SdlAudioEngine::playingEffectCount() const { return device_ ? mix_->Playing(-1) : 0; }

bool SdlAudioEngine::isAnyEffectPlaying() const {
  // The mixer counts paused channels as playing, so something is heard only when more channels
  // play than are paused.
  return device_ && mix_->Playing(-1) > mix_->Paused(-1);
}

bool SdlAudioEngine::isEffectPlaying(int id) const {
  if (!device_ || id == 0) return false;
  auto channel = std::find(effectOnChannel_.begin(), effectOnChannel_.end(), id);
  if (channel == effectOnChannel_.end()) return false;
  const int number = int(channel - effectOnChannel_.begin());
  return mix_->Playing(number) && !mix_->Paused(number);
}

}  // namespace engine
