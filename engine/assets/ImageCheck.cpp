/*
 * Judges a PNG from its first 29 bytes, without decoding. checkImageHeader runs its tests in order
 * and returns at the first that fails, with problem set and the sizes left at 0; only a header
 * that passes them all fills in width and height.
 */
#include "engine/assets/ImageCheck.h"

#include <cstring>

namespace engine {
namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

uint32_t readBigEndian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

}  // namespace

ImageHeaderCheck checkImageHeader(std::span<const uint8_t> bytes, const ImageLimits& limits) {
  ImageHeaderCheck check;
  // Signature, chunk length and type, then the 13 bytes of IHDR data.
  constexpr size_t kHeaderBytes = 8 + 4 + 4 + 13;
  if (bytes.size() < sizeof(kPngSignature) ||
      std::memcmp(bytes.data(), kPngSignature, sizeof(kPngSignature)) != 0) {
    check.problem = "not a PNG file";
    return check;
  }
  if (bytes.size() < kHeaderBytes) {
    check.problem = "truncated header";
    return check;
  }
  // The chunk is a 4-byte length, a 4-byte type, then its data, so width sits at offset 8 and
  // height at 12.
  const uint8_t* chunk = bytes.data() + 8;
  if (readBigEndian32(chunk) != 13 || std::memcmp(chunk + 4, "IHDR", 4) != 0) {
    check.problem = "first chunk is not a valid IHDR";
    return check;
  }
  const uint32_t width = readBigEndian32(chunk + 8);
  const uint32_t height = readBigEndian32(chunk + 12);
  if (width == 0 || height == 0) {
    check.problem = "zero width or height";
    return check;
  }
  if (width > uint32_t(limits.maxWidth) || height > uint32_t(limits.maxHeight)) {
    check.problem = "dimensions exceed the limit";
    return check;
  }
  // In 32 bits 65536 x 65536 would wrap to 0, hence the 64-bit product. At the default limits 4096
  // x 4096 x 4 is 67108864 bytes, exactly the maximum, and passes.
  if (uint64_t{width} * height * 4 > limits.maxDecodedBytes) {
    check.problem = "decoded size exceeds the limit";
    return check;
  }
  check.width = int(width);
  check.height = int(height);
  return check;
}

}  // namespace engine
