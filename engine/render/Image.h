#pragma once
// A decoded picture in memory: the hand-over format between the image codec, the texture cache,
// render targets and screenshots.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Where a picture whose transparent margins were cut off when it was made sits in the picture it
// was cut from: its pixels start `left` pixels from that picture's left edge and `top` from its
// top. A picture keeps the place and size on screen of the picture it was cut from.
struct ImageTrim {
  int left = 0, top = 0;
  int fullWidth = 0, fullHeight = 0;  // 0: not cut

  bool isTrimmed() const { return fullWidth > 0; }
  bool operator==(const ImageTrim&) const = default;
};

// Straight (non-premultiplied) 8-bit RGBA, row-major, top row first; rgba.size() is
// width * height * 4 for a valid image.
struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  ImageTrim trim;

  // Both sides above zero, with exactly their pixels' bytes.
  bool isValid() const {
    return width > 0 && height > 0 && rgba.size() == size_t(width) * size_t(height) * 4;
  }
};

}  // namespace engine
