#pragma once
// SDL2_mixer's functions that the audio engine calls, from the library opened when the first
// audio engine is made rather than linked in: SDL2_mixer and the codecs, synthesiser and sound
// servers it needs (FluidSynth, JACK, PulseAudio, GLib, ...) are a fifth of the program's
// start-up, and headless runs never play a sound.
#include <SDL_mixer.h>

#include "engine/base/SharedLibrary.h"

namespace engine {

class MixerLibrary {
  SharedLibrary library_;  // first: the functions below are looked up in it

  template <class Signature>
  using Function = SharedLibrary::Function<Signature>;

 public:
  // Opened on the first call, once for the process (any thread); null, with one log line, when
  // SDL2_mixer or one of these functions is missing.
  static const MixerLibrary* get();

  Function<decltype(Mix_Init)> Init{library_, "Mix_Init"};
  Function<decltype(Mix_Quit)> Quit{library_, "Mix_Quit"};
  Function<decltype(Mix_OpenAudio)> OpenAudio{library_, "Mix_OpenAudio"};
  Function<decltype(Mix_CloseAudio)> CloseAudio{library_, "Mix_CloseAudio"};
  Function<decltype(Mix_AllocateChannels)> AllocateChannels{library_, "Mix_AllocateChannels"};
  Function<decltype(Mix_LoadWAV)> LoadWAV{library_, "Mix_LoadWAV"};
  Function<decltype(Mix_FreeChunk)> FreeChunk{library_, "Mix_FreeChunk"};
  Function<decltype(Mix_LoadMUS)> LoadMUS{library_, "Mix_LoadMUS"};
  Function<decltype(Mix_FreeMusic)> FreeMusic{library_, "Mix_FreeMusic"};
  Function<decltype(Mix_PlayMusic)> PlayMusic{library_, "Mix_PlayMusic"};
  Function<decltype(Mix_HaltMusic)> HaltMusic{library_, "Mix_HaltMusic"};
  Function<decltype(Mix_PauseMusic)> PauseMusic{library_, "Mix_PauseMusic"};
  Function<decltype(Mix_ResumeMusic)> ResumeMusic{library_, "Mix_ResumeMusic"};
  Function<decltype(Mix_PlayingMusic)> PlayingMusic{library_, "Mix_PlayingMusic"};
  Function<decltype(Mix_VolumeMusic)> VolumeMusic{library_, "Mix_VolumeMusic"};
  Function<decltype(Mix_PlayChannel)> PlayChannel{library_, "Mix_PlayChannel"};
  Function<decltype(Mix_HaltChannel)> HaltChannel{library_, "Mix_HaltChannel"};
  Function<decltype(Mix_Pause)> Pause{library_, "Mix_Pause"};
  Function<decltype(Mix_Resume)> Resume{library_, "Mix_Resume"};
  Function<decltype(Mix_Playing)> Playing{library_, "Mix_Playing"};
  Function<decltype(Mix_Paused)> Paused{library_, "Mix_Paused"};
  Function<decltype(Mix_SetPanning)> SetPanning{library_, "Mix_SetPanning"};
  Function<decltype(Mix_Volume)> Volume{library_, "Mix_Volume"};
  Function<decltype(Mix_MasterVolume)> MasterVolume{library_, "Mix_MasterVolume"};

 private:
  MixerLibrary();
};

}  // namespace engine
