#include "engine/assets/ImageCodec.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/base/Log.h"

namespace engine {
namespace {

// libpng reports errors by longjmp. The functions that call setjmp below keep only trivially
// destructible locals, and every C++ object they fill lives in the caller, so a jump skips no
// destructor.

struct ReadSource {
  const uint8_t* data;
  size_t size;
  size_t offset;
};

struct ErrorText {
  char text[160];
};

// libpng requires that an error handler does not return, hence the jump. The text goes into the
// caller's buffer first, cut at 159 characters if longer.
void onPngError(png_structp png, png_const_charp message) {
  auto* error = static_cast<ErrorText*>(png_get_error_ptr(png));
  std::snprintf(error->text, sizeof(error->text), "%s", message ? message : "unknown error");
  png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

void readFromMemory(png_structp png, png_bytep out, size_t count) {
  auto* source = static_cast<ReadSource*>(png_get_io_ptr(png));
  // offset never passes size, so the subtraction cannot wrap, whereas offset + count could.
  // png_error does not return, so the copy runs only when enough bytes are left.
  if (source->size - source->offset < count) {
    png_error(png, "file is truncated");
  }
  std::memcpy(out, source->data + source->offset, count);
  source->offset += count;
}

// The record of a picture cut down to its visible part (ImageTrim), right after the header:
// four big-endian 32-bit numbers, left, top, full width and full height (checkImageHeader
// reads it).
constexpr png_byte kTrimChunk[5] = {'t', 'r', 'I', 'm', '\0'};
constexpr size_t kTrimChunkSize = 16;

// Decodes the picture of the checked header's size into rows (one pointer a row, each to a row's
// worth of RGBA; they may all be the same row). Returns false with error->text set on failure.
bool decodePng(std::span<const uint8_t> bytes, const ImageLimits& limits,
               const ImageHeaderCheck& header, std::vector<png_bytep>* rows, ErrorText* error) {
  ReadSource source{bytes.data(), bytes.size(), 0};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, error, onPngError, onPngWarning);
  if (png == nullptr) {
    std::snprintf(error->text, sizeof(error->text), "out of memory");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    std::snprintf(error->text, sizeof(error->text), "out of memory");
    return false;
  }
  // setjmp gives 0 at first and nonzero when an error below jumps back here, so this branch cleans
  // up for every later failure. png and info are set before it and left alone until they are
  // destroyed, so their values still hold after a jump.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  // The limits have to be in place before png_read_info, which applies them while it reads the
  // chunks.
  png_set_user_limits(png, png_uint_32(limits.maxWidth), png_uint_32(limits.maxHeight));
  png_set_chunk_malloc_max(png, limits.maxDecodedBytes);
  png_set_read_fn(png, &source, readFromMemory);
  png_read_info(png, info);

  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  // The row memory was sized from the header check, so a larger size here would write outside it.
  if (int(width) != header.width || int(height) != header.height) {
    png_error(png, "header changed between checks");
  }
  const int colorType = png_get_color_type(png, info);
  png_set_expand(png);  // palette -> RGB, grey below 8 bits -> 8 bits, tRNS -> alpha
  png_set_strip_16(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
    png_set_gray_to_rgb(png);
  }
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);  // no-op when the data already has alpha
  // Lets png_read_image make all passes of an interlaced file. png_read_update_info has to follow
  // the transformations, so that the row size tested next includes them.
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // Each row buffer holds width * 4 bytes; a longer row would overrun it and a shorter one leave
  // it partly filled.
  if (png_get_rowbytes(png, info) != size_t{width} * 4) {
    png_error(png, "unexpected row layout");
  }
  png_read_image(png, rows->data());
  // Reads on through the closing chunks, so a file cut off after its pixels still counts as a
  // failure.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

void writeToVector(png_structp png, png_bytep data, size_t count) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + count);
}

// Given instead of null, for which libpng would use its own flush, and that one expects a FILE.
void flushNothing(png_structp) {}

bool encodeRows(const Image& image, png_byte* trim, std::vector<png_bytep>* rows,
                std::vector<uint8_t>* out, ErrorText* error) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, error, onPngError, onPngWarning);
  if (png == nullptr) {
    std::snprintf(error->text, sizeof(error->text), "out of memory");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    std::snprintf(error->text, sizeof(error->text), "out of memory");
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, out, writeToVector, flushNothing);
  png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // A trimmed picture keeps its record (the bytes outlive the write: they are the caller's).
  png_unknown_chunk trimChunk{};
  if (trim) {
    std::memcpy(trimChunk.name, kTrimChunk, sizeof kTrimChunk);
    trimChunk.data = trim;
    trimChunk.size = kTrimChunkSize;
    trimChunk.location = PNG_HAVE_IHDR;
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_ALWAYS, kTrimChunk, 1);
    png_set_unknown_chunks(png, info, &trimChunk, 1);
  }
  png_write_info(png, info);
  png_write_image(png, rows->data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::optional<Image> decodeImage(std::span<const uint8_t> bytes, std::string_view nameForLog) {
  return decodeImage(bytes, nameForLog, ImageLimits{});
}

std::optional<Image> decodeImage(std::span<const uint8_t> bytes, std::string_view nameForLog,
                                 const ImageLimits& limits) {
  std::string problem;
  std::optional<Image> image = decodeImageQuietly(bytes, limits, problem);
  // problem completes the sentence, as in "Image a.png refused: not a PNG file".
  if (!image)
    Log::error("Image %.*s %s", int(nameForLog.size()), nameForLog.data(), problem.c_str());
  return image;
}

namespace {

// Checks the header and decodes the whole picture: into pixels (sized here) when it is given,
// otherwise every row into the same row's worth of memory. False with problem set on failure.
bool readPicture(std::span<const uint8_t> bytes, const ImageLimits& limits, Image* pixels,
                 std::string& problem) {
  const ImageHeaderCheck check = checkImageHeader(bytes, limits);
  if (!check) {
    problem = std::string("refused: ") + check.problem;
    return false;
  }
  const size_t rowBytes = size_t(check.width) * 4;
  std::vector<uint8_t> scratchRow;
  std::vector<png_bytep> rows(size_t(check.height));
  if (pixels) {
    pixels->width = check.width;
    pixels->height = check.height;
    pixels->rgba.resize(rowBytes * size_t(check.height));
    for (size_t y = 0; y < rows.size(); ++y) rows[y] = pixels->rgba.data() + y * rowBytes;
  } else {
    scratchRow.resize(rowBytes);
    std::fill(rows.begin(), rows.end(), scratchRow.data());
  }
  ErrorText error{};
  if (!decodePng(bytes, limits, check, &rows, &error)) {
    problem = std::string("could not be decoded: ") + error.text;
    return false;
  }
  if (pixels) pixels->trim = check.trim;
  return true;
}

}  // namespace

std::optional<Image> decodeImageQuietly(std::span<const uint8_t> bytes, const ImageLimits& limits,
                                        std::string& problem) {
  Image image;
  // A decode that fails midway leaves image partly filled; it is dropped here and does not reach
  // the caller.
  if (!readPicture(bytes, limits, &image, problem)) return std::nullopt;
  return image;
}

bool checkImageQuietly(std::span<const uint8_t> bytes, const ImageLimits& limits,
                       std::string& problem) {
  return readPicture(bytes, limits, nullptr, problem);
}

bool encodePng(const Image& image, std::vector<uint8_t>& out) {
  if (!image.isValid()) {
    Log::error("PNG encode refused: %dx%d image with %zu bytes", image.width, image.height,
               image.rgba.size());
    return false;
  }
  std::vector<png_bytep> rows(size_t(image.height));
  for (int y = 0; y < image.height; ++y) {
    // libpng's row pointers are non-const but writing only reads them.
    rows[size_t(y)] = const_cast<uint8_t*>(image.rgba.data()) + size_t(y) * size_t(image.width) * 4;
  }
  png_byte trim[kTrimChunkSize];
  const int fields[4] = {image.trim.left, image.trim.top, image.trim.fullWidth,
                         image.trim.fullHeight};
  for (size_t i = 0; i < kTrimChunkSize; ++i) {
    trim[i] = png_byte(uint32_t(fields[i / 4]) >> (24 - 8 * (i % 4)));
  }
  std::vector<uint8_t> encoded;
  ErrorText error{};
  if (!encodeRows(image, image.trim.isTrimmed() ? trim : nullptr, &rows, &encoded, &error)) {
    Log::error("PNG encode failed: %s", error.text);
    return false;
  }
  out = std::move(encoded);
  return true;
}

}  // namespace engine
