/*
 * Fills the function table in two rounds. The core functions come first, because GetString must be
 * loaded before the version can be read, and the version decides under which names the framebuffer
 * functions are looked up.
 */
#include "engine/backend/sdl/GlFunctions.h"

#include <SDL.h>

#include <cstdio>

namespace engine {
namespace {

template <class Function>
bool lookUp(Function& into, const char* name) {
  into = reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
  return into != nullptr;
}

// Whether the context has framebuffer objects under their core names.
bool hasCoreFramebuffers(const char* version) {
  int major = 0;
  // ES is tried first because its version string starts with text. A desktop string such as "2.1
  // ..." gives major 2, which needs the ARB extension; 3 and up do not.
  if (std::sscanf(version, "OpenGL ES %d", &major) == 1) return true;
  return std::sscanf(version, "%d", &major) == 1 &&
         (major >= 3 || SDL_GL_ExtensionSupported("GL_ARB_framebuffer_object"));
}

}  // namespace

bool GlFunctions::load(std::string& why) {
#define NUMBERS_GL_LOAD(name)      \
  if (!lookUp(name, "gl" #name)) { \
    why = "no gl" #name;           \
    return false;                  \
  }
  // The macro returns from load() at the first name not found, so later entries stay unset.
  NUMBERS_GL_CORE_FUNCTIONS(NUMBERS_GL_LOAD)
#undef NUMBERS_GL_LOAD
  const auto* version = reinterpret_cast<const char*>(GetString(GL_VERSION));
  if (!version) {
    why = "no GL version";
    return false;
  }
  const bool core = hasCoreFramebuffers(version);
  if (!core && !SDL_GL_ExtensionSupported("GL_EXT_framebuffer_object")) {
    why = std::string("no framebuffer objects in OpenGL ") + version;
    return false;
  }
// One choice of suffix holds for the whole group, so core and EXT functions are not mixed.
#define NUMBERS_GL_LOAD_FRAMEBUFFER(name)                    \
  if (!lookUp(name, core ? "gl" #name : "gl" #name "EXT")) { \
    why = "no gl" #name;                                     \
    return false;                                            \
  }
  NUMBERS_GL_FRAMEBUFFER_FUNCTIONS(NUMBERS_GL_LOAD_FRAMEBUFFER)
#undef NUMBERS_GL_LOAD_FRAMEBUFFER
  return true;
}

}  // namespace engine
