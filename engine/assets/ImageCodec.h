#pragma once
// PNG decoding and encoding for textures, downloaded promotion images and screenshots.
// Decoding always yields straight RGBA8 whatever the file's colour type and depth (palette, grey,
// 16-bit and tRNS transparency are expanded). Bad data never crashes: one log line naming the
// image, and no result.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ImageCheck.h"
#include "engine/render/Image.h"

namespace engine {

// nameForLog names the image in the log line when decoding fails (a file name or a URL).
std::optional<Image> decodeImage(std::span<const uint8_t> bytes, std::string_view nameForLog);
std::optional<Image> decodeImage(std::span<const uint8_t> bytes, std::string_view nameForLog,
                                 const ImageLimits& limits);
// As above without logging, for other threads: a failure's reason goes to problem.
std::optional<Image> decodeImageQuietly(std::span<const uint8_t> bytes, const ImageLimits& limits,
                                        std::string& problem);
// Decodes the whole picture as decodeImageQuietly does, so it fails where that fails with the same
// problem, but every row into the same row's worth of memory: nothing is kept, next to nothing is
// allocated, for pictures whose pixels nobody will read.
bool checkImageQuietly(std::span<const uint8_t> bytes, const ImageLimits& limits,
                       std::string& problem);

// Appends nothing and returns false (with a log line) for an image whose rgba size does not match
// its dimensions; otherwise replaces out with the PNG file.
bool encodePng(const Image& image, std::vector<uint8_t>& out);

}  // namespace engine
