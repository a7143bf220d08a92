/*
 * Turns downloaded bytes into a texture in three steps, header check, decode and hand-over to the
 * renderer, and returns null at the first one that fails.
 */
#include "engine/services/DownloadedImage.h"

#include "engine/assets/ImageCodec.h"
#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/ImageTexture.h"
#include "engine/render/Renderer.h"

namespace engine {

RefPtr<Texture> textureFromDownloadedBytes(std::span<const uint8_t> bytes,
                                           std::string_view nameForLog, const ImageLimits& limits) {
  // The %.*s precision must be an int, and a string_view need not end in a NUL.
  const int nameLength = static_cast<int>(nameForLog.size());
  if (const ImageHeaderCheck check = checkImageHeader(bytes, limits); !check) {
    Log::warning("image refused (%s): %.*s", check.problem, nameLength, nameForLog.data());
    return nullptr;
  }
  std::optional<Image> image = decodeImage(bytes, nameForLog, limits);
  if (!image) return nullptr;
  Renderer* renderer = Runtime::getInstance()->getRenderer();
  // With no renderer the decoded pixels move into an ImageTexture, so this case is not a failure.
  if (!renderer) return makeRef<ImageTexture>(std::move(*image));
  RefPtr<Texture> texture = renderer->createTexture(*image);
  if (!texture) Log::error("the renderer refused the image %.*s", nameLength, nameForLog.data());
  return texture;
}

}  // namespace engine
