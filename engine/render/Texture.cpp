#include "engine/render/Texture.h"

#include <atomic>

namespace engine {

void Texture::notePixels(const Image& image) {
  markContentChanged();
  trim_ = image.trim;
  opaque_ = image.isValid();
  for (size_t alpha = 3; opaque_ && alpha < image.rgba.size(); alpha += 4) {
    opaque_ = image.rgba[alpha] == 255;
  }
}

uint64_t Texture::nextContentVersion() {
  // Textures are made on the main thread, but pictures decoded in the background may be wrapped
  // on their workers: the count is shared.
  static std::atomic<uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace engine
