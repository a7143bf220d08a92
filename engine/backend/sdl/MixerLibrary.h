#pragma once
// SDL2_mixer's functions that the audio engine calls, from the library opened when the first
// audio engine is made rather than linked in: SDL2_mixer and the codecs, synthesiser and sound
// servers it needs (FluidSynth, JACK, PulseAudio, GLib, ...) are a fifth of the program's
// start-up, and headless runs never play a sound. A web page cannot open a library: there the
// mixer is linked in and the functions are taken by address.
#include <SDL_mixer.h>

#include "engine/base/SharedLibrary.h"

namespace engine {

#ifdef __EMSCRIPTEN__
#define NUMBERS_MIXER_FUNCTION(name) \
  Function<decltype(Mix_##name)> name { &Mix_##name }
#else
#define NUMBERS_MIXER_FUNCTION(name) \
  Function<decltype(Mix_##name)> name { library_, "Mix_" #name }
#endif

class MixerLibrary {
  SharedLibrary library_;  // first: the functions below are looked up in it

  template <class Signature>
  using Function = SharedLibrary::Function<Signature>;

 public:
  // Opened on the first call, once for the process (any thread); null, with one log line, when
  // SDL2_mixer or one of these functions is missing.
  static const MixerLibrary* get();

  NUMBERS_MIXER_FUNCTION(Init);
  NUMBERS_MIXER_FUNCTION(Quit);
  NUMBERS_MIXER_FUNCTION(OpenAudio);
  NUMBERS_MIXER_FUNCTION(CloseAudio);
  NUMBERS_MIXER_FUNCTION(AllocateChannels);
  NUMBERS_MIXER_FUNCTION(LoadWAV);
  NUMBERS_MIXER_FUNCTION(FreeChunk);
  NUMBERS_MIXER_FUNCTION(LoadMUS);
  NUMBERS_MIXER_FUNCTION(FreeMusic);
  NUMBERS_MIXER_FUNCTION(PlayMusic);
  NUMBERS_MIXER_FUNCTION(HaltMusic);
  NUMBERS_MIXER_FUNCTION(PauseMusic);
  NUMBERS_MIXER_FUNCTION(ResumeMusic);
  NUMBERS_MIXER_FUNCTION(PlayingMusic);
  NUMBERS_MIXER_FUNCTION(VolumeMusic);
  NUMBERS_MIXER_FUNCTION(PlayChannel);
  NUMBERS_MIXER_FUNCTION(HaltChannel);
  NUMBERS_MIXER_FUNCTION(Pause);
  NUMBERS_MIXER_FUNCTION(Resume);
  NUMBERS_MIXER_FUNCTION(Playing);
  NUMBERS_MIXER_FUNCTION(Paused);
  NUMBERS_MIXER_FUNCTION(SetPanning);
  NUMBERS_MIXER_FUNCTION(Volume);
  NUMBERS_MIXER_FUNCTION(MasterVolume);

 private:
  MixerLibrary();
};

#undef NUMBERS_MIXER_FUNCTION

}  // namespace engine
