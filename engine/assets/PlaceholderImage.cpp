/*
 * Fills an RGBA8 image with 16-pixel squares of two alternating opaque colours, row by row from
 * the top left.
 */
#include "engine/assets/PlaceholderImage.h"

#include <cstddef>
#include <cstdint>

namespace engine {
namespace {

constexpr int kCheckSide = 16;
constexpr uint8_t kMagenta[4] = {255, 0, 255, 255};
constexpr uint8_t kCharcoal[4] = {48, 48, 48, 255};

}  // namespace

Image placeholderImage(int width, int height) {
  Image image{width, height, std::vector<uint8_t>(size_t(width) * size_t(height) * 4)};
  uint8_t* pixel = image.rgba.data();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x, pixel += 4) {
      // Even sums are magenta: x 16, y 0 gives 1, charcoal; x 16, y 16 gives 2, magenta.
      const uint8_t* colour = ((x / kCheckSide + y / kCheckSide) % 2 == 0) ? kMagenta : kCharcoal;
      for (int c = 0; c < 4; ++c) pixel[c] = colour[c];
    }
  }
  return image;
}

}  // namespace engine
