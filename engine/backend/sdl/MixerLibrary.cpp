#include "engine/backend/sdl/MixerLibrary.h"

#include <optional>

#include "engine/base/Log.h"
#include "engine/base/SharedLibrary.h"

namespace engine {

namespace {

constexpr const char* kSoname = "libSDL2_mixer-2.0.so.0";

std::optional<MixerLibrary> open() {
  SharedLibrary library(kSoname);
  MixerLibrary mix{};
  const bool bound =
      library.bind(mix.Init, "Mix_Init") && library.bind(mix.Quit, "Mix_Quit") &&
      library.bind(mix.OpenAudio, "Mix_OpenAudio") &&
      library.bind(mix.CloseAudio, "Mix_CloseAudio") &&
      library.bind(mix.AllocateChannels, "Mix_AllocateChannels") &&
      library.bind(mix.LoadWAV, "Mix_LoadWAV") && library.bind(mix.FreeChunk, "Mix_FreeChunk") &&
      library.bind(mix.LoadMUS, "Mix_LoadMUS") && library.bind(mix.FreeMusic, "Mix_FreeMusic") &&
      library.bind(mix.PlayMusic, "Mix_PlayMusic") &&
      library.bind(mix.HaltMusic, "Mix_HaltMusic") &&
      library.bind(mix.PauseMusic, "Mix_PauseMusic") &&
      library.bind(mix.ResumeMusic, "Mix_ResumeMusic") &&
      library.bind(mix.PlayingMusic, "Mix_PlayingMusic") &&
      library.bind(mix.VolumeMusic, "Mix_VolumeMusic") &&
      library.bind(mix.PlayChannel, "Mix_PlayChannel") &&
      library.bind(mix.HaltChannel, "Mix_HaltChannel") && library.bind(mix.Pause, "Mix_Pause") &&
      library.bind(mix.Resume, "Mix_Resume") && library.bind(mix.Playing, "Mix_Playing") &&
      library.bind(mix.Paused, "Mix_Paused") && library.bind(mix.SetPanning, "Mix_SetPanning") &&
      library.bind(mix.Volume, "Mix_Volume") && library.bind(mix.MasterVolume, "Mix_MasterVolume");
  if (!bound) {
    Log::error("audio: %s is not usable: %s", kSoname, library.problem().c_str());
    return std::nullopt;
  }
  return mix;
}

}  // namespace

const MixerLibrary* MixerLibrary::get() {
  static const std::optional<MixerLibrary> library = open();
  return library ? &*library : nullptr;
}

}  // namespace engine
