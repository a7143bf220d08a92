#pragma once
// SDL2_mixer's functions that the audio engine calls, from the library opened when the first
// audio engine is made rather than linked in: SDL2_mixer and the codecs, synthesiser and sound
// servers it needs (FluidSynth, JACK, PulseAudio, GLib, ...) are a fifth of the program's
// start-up, and headless runs never play a sound.
#include <SDL_mixer.h>

namespace engine {

struct MixerLibrary {
  decltype(&Mix_Init) Init;
  decltype(&Mix_Quit) Quit;
  decltype(&Mix_OpenAudio) OpenAudio;
  decltype(&Mix_CloseAudio) CloseAudio;
  decltype(&Mix_AllocateChannels) AllocateChannels;
  decltype(&Mix_LoadWAV) LoadWAV;
  decltype(&Mix_FreeChunk) FreeChunk;
  decltype(&Mix_LoadMUS) LoadMUS;
  decltype(&Mix_FreeMusic) FreeMusic;
  decltype(&Mix_PlayMusic) PlayMusic;
  decltype(&Mix_HaltMusic) HaltMusic;
  decltype(&Mix_PauseMusic) PauseMusic;
  decltype(&Mix_ResumeMusic) ResumeMusic;
  decltype(&Mix_PlayingMusic) PlayingMusic;
  decltype(&Mix_VolumeMusic) VolumeMusic;
  decltype(&Mix_PlayChannel) PlayChannel;
  decltype(&Mix_HaltChannel) HaltChannel;
  decltype(&Mix_Pause) Pause;
  decltype(&Mix_Resume) Resume;
  decltype(&Mix_Playing) Playing;
  decltype(&Mix_Paused) Paused;
  decltype(&Mix_SetPanning) SetPanning;
  decltype(&Mix_Volume) Volume;
  decltype(&Mix_MasterVolume) MasterVolume;

  // Opened on the first call, once for the process (any thread); null, with one log line, when
  // SDL2_mixer or one of these functions is missing.
  static const MixerLibrary* get();
};

}  // namespace engine
