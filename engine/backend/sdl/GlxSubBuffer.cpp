/*
 * Looks up the GLX entry points by name through SDL, then checks that a GLX context is current and
 * that its screen offers the copy extension. If so, the display, the drawable and the copy
 * function are kept together, and each copy goes to that same drawable. The window's context must
 * therefore be current when forCurrentContext runs.
 */
#include "engine/backend/sdl/GlxSubBuffer.h"

#include <SDL.h>

#include <string_view>

namespace engine {
namespace {

// GLX's own types, as the ABI has them: Display* and GLXContext are pointers, a GLXDrawable is
// an XID.
using GetCurrentDisplay = void* (*)();
using GetCurrentDrawable = unsigned long (*)();
using GetCurrentContext = void* (*)();
using QueryContext = int (*)(void* display, void* context, int attribute, int* value);
using QueryExtensionsString = const char* (*)(void* display, int screen);
constexpr int kGlxScreen = 0x800C;

template <class Function>
Function find(const char* name) {
  return reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
}

// Compares whole space-separated words, so a longer name that starts with the wanted one does not
// match. A null list counts as empty.
bool listed(const char* extensions, std::string_view wanted) {
  for (std::string_view rest = extensions ? extensions : ""; !rest.empty();) {
    const size_t end = rest.find(' ');
    if (rest.substr(0, end) == wanted) return true;
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return false;
}

}  // namespace

std::optional<GlxSubBuffer> GlxSubBuffer::forCurrentContext() {
  const auto currentDisplay = find<GetCurrentDisplay>("glXGetCurrentDisplay");
  const auto currentDrawable = find<GetCurrentDrawable>("glXGetCurrentDrawable");
  const auto currentContext = find<GetCurrentContext>("glXGetCurrentContext");
  const auto queryContext = find<QueryContext>("glXQueryContext");
  const auto extensions = find<QueryExtensionsString>("glXQueryExtensionsString");
  const auto copySubBuffer = find<CopySubBuffer>("glXCopySubBufferMESA");
  if (!currentDisplay || !currentDrawable || !currentContext || !queryContext || !extensions ||
      !copySubBuffer) {
    return std::nullopt;
  }
  // Under EGL the GLX functions may exist and name no current drawable.
  void* display = currentDisplay();
  void* context = currentContext();
  const unsigned long drawable = currentDrawable();
  if (!display || !context || !drawable) return std::nullopt;
  int screen = 0;
  // Extensions are listed per screen, so the context's screen number is needed first;
  // glXQueryContext returns 0 on success.
  if (queryContext(display, context, kGlxScreen, &screen) != 0) return std::nullopt;
  // A non-null address is no proof of support, since GLX may hand out a stub for a function the
  // driver lacks.
  if (!listed(extensions(display, screen), "GLX_MESA_copy_sub_buffer")) return std::nullopt;
  return GlxSubBuffer(display, drawable, copySubBuffer);
}

void GlxSubBuffer::copy(int x, int y, int width, int height) const {
  copySubBuffer_(display_, drawable_, x, y, width, height);
}

}  // namespace engine
