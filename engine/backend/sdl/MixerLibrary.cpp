/*
 * Opens SDL2_mixer by its soname, or uses the linked one on the web, behind one shared instance.
 */
#include "engine/backend/sdl/MixerLibrary.h"

#include "engine/base/Log.h"

namespace engine {

#ifdef __EMSCRIPTEN__
MixerLibrary::MixerLibrary() = default;
#else
namespace {

constexpr const char* kSoname = "libSDL2_mixer-2.0.so.0";

}  // namespace

MixerLibrary::MixerLibrary() : library_(kSoname) {
  if (!library_.isUsable()) {
    Log::error("audio: %s is not usable: %s", kSoname, library_.problem().c_str());
  }
}
#endif

const MixerLibrary* MixerLibrary::get() {
  // A failed load is kept too: later calls return null without retrying.
  static const MixerLibrary mix;
  return mix.library_.isUsable() ? &mix : nullptr;
}

}  // namespace engine
