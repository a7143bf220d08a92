#pragma once
// A cheap look at an image file's header before decoding, so that a file claiming absurd
// dimensions is refused before the decoder allocates anything for it.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/render/Image.h"

namespace engine {

struct ImageLimits {
  int maxWidth = 4096;
  int maxHeight = 4096;
  size_t maxDecodedBytes = size_t{64} << 20;  // RGBA8 output
};

struct ImageHeaderCheck {
  int width = 0;
  int height = 0;
  // Of a picture cut down to its visible part: its record, a private chunk "trIm" right after
  // the header (four big-endian 32-bit numbers: left, top, full width, full height).
  ImageTrim trim;
  const char* problem = nullptr;  // static text; nullptr when the header is acceptable

  explicit operator bool() const { return problem == nullptr; }
};

// Checks the PNG signature and the IHDR chunk's dimensions against the limits, and a trim record
// after it: the full picture within the limits, holding the cut part.
ImageHeaderCheck checkImageHeader(std::span<const uint8_t> bytes, const ImageLimits& limits = {});

}  // namespace engine
