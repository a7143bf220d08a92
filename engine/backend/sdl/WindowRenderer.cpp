/*
 * Stores the latest kept frame and hands out copies of it; switching keeping off drops the stored
 * frame at once.
 */
#include "engine/backend/sdl/WindowRenderer.h"

#include "engine/base/Log.h"

namespace engine {

void WindowRenderer::setKeepFrames(bool keep) {
  keepFrames_ = keep;
  if (!keep) lastFrame_.reset();
}

std::optional<Image> WindowRenderer::keptFrame() const {
  if (!lastFrame_) {
    Log::error("renderer: no screen frame to read (none yet, or the last was not kept)");
  }
  return lastFrame_;
}

}  // namespace engine
