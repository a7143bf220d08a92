/*
 * Reads the start of a PNG at fixed offsets, with no decoder and no allocation. Each test relies
 * on those before it: the length before the chunk is read, the limits before sizes are narrowed to
 * int. The first failure sets problem and returns; only the trim failures leave width and height
 * filled in.
 */
#include "engine/assets/ImageCheck.h"

#include <cstring>

namespace engine {
namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr uint32_t kTrimRecordBytes = 16;

uint32_t readBigEndian32(const uint8_t* p) {
  // Widened before shifting, since a byte promoted to int would overflow at 0x89 << 24.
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
  // 64-bit, so a large product cannot wrap below the limit; 4096 x 4096 x 4 is exactly the default
  // 64 MiB and passes.
  if (uint64_t{width} * height * 4 > limits.maxDecodedBytes) {
    check.problem = "decoded size exceeds the limit";
    return check;
  }
  check.width = int(width);
  check.height = int(height);
  // IHDR's data and CRC, then the next chunk's length and type.
  const uint8_t* next = chunk + 8 + 13 + 4;
  constexpr size_t kTrimRecordEnd = kHeaderBytes + 4 + 4 + 4 + kTrimRecordBytes;
  // Anything under 57 bytes (29 + 12 + 16) counts as untrimmed, which keeps the reads below in
  // bounds.
  if (bytes.size() >= kTrimRecordEnd && std::memcmp(next + 4, "trIm", 4) == 0) {
    if (readBigEndian32(next) != kTrimRecordBytes) {
      check.problem = "trim record of the wrong size";
      return check;
    }
    uint32_t field[4];
    for (int i = 0; i < 4; ++i) field[i] = readBigEndian32(next + 8 + 4 * i);
    // The sums are 64-bit so that a left near 2^32 cannot wrap to a small number. A picture 100
    // wide at left 20 needs a full width of at least 120.
    const bool holds =
        field[2] <= uint32_t(limits.maxWidth) && field[3] <= uint32_t(limits.maxHeight) &&
        uint64_t{field[0]} + width <= field[2] && uint64_t{field[1]} + height <= field[3];
    if (!holds) {
      check.problem = "trim record does not hold the picture";
      return check;
    }
    check.trim = {int(field[0]), int(field[1]), int(field[2]), int(field[3])};
  }
  return check;
}

}  // namespace engine
