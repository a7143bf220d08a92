#pragma once
// What a picture that cannot be decoded shows instead: a magenta and charcoal checkerboard, which
// no picture of the game looks like, so the gap is plain to see while the screen around it works.
#include "engine/render/Image.h"

namespace engine {

// The side of the placeholder when the file does not say how large the picture is.
inline constexpr int kPlaceholderSide = 128;

// Opaque, width x height (both above zero).
Image placeholderImage(int width, int height);

}  // namespace engine
