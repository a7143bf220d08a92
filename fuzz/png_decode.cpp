// PNG decoding: any bytes must give an image of the size its header claims, or nothing.
// fuzz-libs:
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/assets/ImageCodec.h"
#include "engine/base/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::setEcho(false);
  const auto image = engine::decodeImage(std::span<const uint8_t>(data, size), "fuzz.png");
  if (image && image->rgba.size() != static_cast<size_t>(image->width) * image->height * 4) {
    std::abort();
  }
  return 0;
}
