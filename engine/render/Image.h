#pragma once
// A decoded picture in memory: the hand-over format between the image codec, the texture cache,
// render targets and screenshots.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Straight (non-premultiplied) 8-bit RGBA, row-major, top row first; rgba.size() is
// width * height * 4 for a valid image.
struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;

  // Both sides above zero, with exactly their pixels' bytes.
  bool isValid() const {
    return width > 0 && height > 0 && rgba.size() == size_t(width) * size_t(height) * 4;
  }
};

}  // namespace engine
