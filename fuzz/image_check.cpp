// The check before decoding a downloaded image, and the decode behind it: any bytes give a texture
// or nothing; a header that passes names dimensions inside the limits, and the texture has them.
// fuzz-libs: engine
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/base/Log.h"
#include "engine/services/DownloadedImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::setEcho(false);
  const std::span<const uint8_t> bytes(data, size);
  const engine::ImageLimits& limits = engine::kDownloadedImageLimits;
  const engine::ImageHeaderCheck check = engine::checkImageHeader(bytes, limits);
  if (check && (check.width < 1 || check.width > limits.maxWidth || check.height < 1 ||
                check.height > limits.maxHeight)) {
    std::abort();
  }
  const engine::RefPtr<engine::Texture> texture = engine::textureFromDownloadedBytes(bytes, "fuzz");
  if (texture && (!check || texture->width() != check.width || texture->height() != check.height)) {
    std::abort();
  }
  return 0;
}
