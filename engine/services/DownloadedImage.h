#pragma once
// Textures from image bytes that came over the network (promotion posters and icons). The header
// is checked first (PNG signature, at most 4096 x 4096, decoded size capped), so a file that
// claims absurd dimensions is refused before anything is allocated for it. The texture is made
// directly, not through the texture cache: the caller keeps it as long as it needs it.
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/assets/ImageCheck.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"

namespace engine {

inline constexpr ImageLimits kDownloadedImageLimits{
    .maxWidth = 4096, .maxHeight = 4096, .maxDecodedBytes = size_t{32} << 20};

// Null with one log line naming nameForLog (the URL or file) when the bytes are refused, do not
// decode, or the renderer refuses the texture.
RefPtr<Texture> textureFromDownloadedBytes(std::span<const uint8_t> bytes,
                                           std::string_view nameForLog,
                                           const ImageLimits& limits = kDownloadedImageLimits);

}  // namespace engine
