/*
 * Checks PNG decoding, header checks and encoding against images built in memory. Decoding is
 * tested with files that writePng makes straight through libpng, so the decoder is not judged by
 * its own encoder; a table pairs each pixel layout with the RGBA bytes it must become. Damaged
 * inputs are made by cutting or patching one small valid file, and the logging decoder, the quiet
 * decoder and the checker are all run on them. The encoder is tested by a round trip through the
 * decoder and by an image whose buffer does not fit its size.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/assets/ImageCheck.h"
#include "engine/assets/ImageCodec.h"
#include "tests/engine/base_LogCapture.h"

namespace engine {
namespace {

using testing::LogCapture;

// Describes a PNG written directly with libpng, to cover the colour types and depths that
// encodePng itself never produces.
struct PngLayout {
  int width = 2, height = 1, bitDepth = 8, colorType = PNG_COLOR_TYPE_RGB_ALPHA;
  std::vector<png_color> palette;
  std::vector<uint8_t> paletteAlpha;  // tRNS for palette images
  bool rgbKey = false;                // tRNS colour key for RGB images
  png_color_16 key{};
  bool interlaced = false;
  std::vector<std::vector<uint8_t>> rows;  // packed as the PNG stores them
};

// libpng's write callback. The pointer it fetches is the output vector that writePng registered,
// and data arrives in pieces, so each call appends.
void appendBytes(png_structp png, png_bytep data, size_t size) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + size);
}

// The layout is taken by value because libpng wants non-const pointers to the rows, and a copy can
// supply them while the caller's case stays untouched.
std::vector<uint8_t> writePng(PngLayout layout) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &out, appendBytes, nullptr);
  png_set_IHDR(png, info, layout.width, layout.height, layout.bitDepth, layout.colorType,
               layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Palette and transparency must be set before png_write_info, which writes the chunks that come
  // ahead of the pixel data.
  if (!layout.palette.empty())
    png_set_PLTE(png, info, layout.palette.data(), int(layout.palette.size()));
  if (!layout.paletteAlpha.empty()) {
    png_set_tRNS(png, info, layout.paletteAlpha.data(), int(layout.paletteAlpha.size()), nullptr);
  }
  if (layout.rgbKey) png_set_tRNS(png, info, nullptr, 0, &layout.key);
  png_write_info(png, info);
  std::vector<png_bytep> rows;
  for (auto& row : layout.rows) rows.push_back(row.data());
  // png_write_image takes whole rows and runs the Adam7 passes itself, so interlaced layouts need
  // no other handling here.
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

struct DecodeCase {
  const char* name;
  PngLayout layout;
  std::vector<uint8_t> expected;  // RGBA of all pixels
};

// Failure messages and test names show the case by its name, not its bytes.
void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.name; }

class DecodeTable : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTable, ExpandsToStraightRgba) {
  const DecodeCase& c = GetParam();
  const std::vector<uint8_t> file = writePng(c.layout);
  LogCapture logs;
  std::optional<Image> image = decodeImage(file, c.name);
  ASSERT_TRUE(image.has_value()) << logs.text();
  EXPECT_EQ(image->width, c.layout.width);
  EXPECT_EQ(image->height, c.layout.height);
  EXPECT_EQ(image->rgba, c.expected);
  EXPECT_EQ(logs.problemCount(), 0u) << logs.text();
  std::string problem;
  // The checker must accept whatever the decoder accepts; the bad-input test covers the opposite
  // side.
  EXPECT_TRUE(checkImageQuietly(file, ImageLimits{}, problem)) << problem;
}

PngLayout layout(int width, int height, int depth, int type,
                 std::vector<std::vector<uint8_t>> rows) {
  PngLayout s;
  s.width = width;
  s.height = height;
  s.bitDepth = depth;
  s.colorType = type;
  s.rows = std::move(rows);
  return s;
}

// Two pixels that index a three-entry palette. At depth 2 the byte 0b10010000 starts with the
// indices 2 and 1, giving {1, 2, 3, 255} and {200, 100, 50, 128}; the remaining bits are padding.
PngLayout paletteLayout(int depth, std::vector<std::vector<uint8_t>> rows) {
  PngLayout s = layout(2, 1, depth, PNG_COLOR_TYPE_PALETTE, std::move(rows));
  s.palette = {{10, 20, 30}, {200, 100, 50}, {1, 2, 3}};
  s.paletteAlpha = {0, 128};  // entry 2 has no tRNS value: opaque
  return s;
}

// The first pixel equals the key colour and must come out with alpha 0, while the second differs
// and gets 255. The colour itself is kept under the zero alpha.
PngLayout rgbKeyLayout() {
  PngLayout s = layout(2, 1, 8, PNG_COLOR_TYPE_RGB, {{9, 8, 7, 1, 2, 3}});
  s.rgbKey = true;
  s.key.red = 9;
  s.key.green = 8;
  s.key.blue = 7;
  return s;
}

PngLayout interlacedLayout() {
  // 3x3 so that several Adam7 passes carry pixels.
  PngLayout s = layout(3, 3, 8, PNG_COLOR_TYPE_GRAY, {{0, 10, 20}, {30, 40, 50}, {60, 70, 80}});
  s.interlaced = true;
  return s;
}

// Every layout must end as four 8-bit channels per pixel. For 16-bit samples the expected value is
// the high byte, so 0x12 0x34 becomes 0x12. One-bit grey is stretched to the full range:
// 0b01000000 gives a 0 pixel, then a 255 pixel. The case names become part of the test names, so
// they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    ColourTypes, DecodeTable,
    ::testing::Values(
        DecodeCase{"rgba8",
                   layout(2, 1, 8, PNG_COLOR_TYPE_RGB_ALPHA, {{1, 2, 3, 4, 250, 251, 252, 0}}),
                   {1, 2, 3, 4, 250, 251, 252, 0}},
        DecodeCase{"rgb8",
                   layout(2, 1, 8, PNG_COLOR_TYPE_RGB, {{1, 2, 3, 4, 5, 6}}),
                   {1, 2, 3, 255, 4, 5, 6, 255}},
        DecodeCase{"rgba16",
                   layout(1, 1, 16, PNG_COLOR_TYPE_RGB_ALPHA,
                          {{0x12, 0x34, 0xab, 0xcd, 0xff, 0xff, 0x80, 0x01}}),
                   {0x12, 0xab, 0xff, 0x80}},
        DecodeCase{"palette8_trns", paletteLayout(8, {{0, 1}}), {10, 20, 30, 0, 200, 100, 50, 128}},
        DecodeCase{"palette2_opaque_entry",
                   paletteLayout(2, {{0b10010000}}),
                   {1, 2, 3, 255, 200, 100, 50, 128}},
        DecodeCase{"grey1",
                   layout(2, 1, 1, PNG_COLOR_TYPE_GRAY, {{0b01000000}}),
                   {0, 0, 0, 255, 255, 255, 255, 255}},
        DecodeCase{"grey16",
                   layout(1, 1, 16, PNG_COLOR_TYPE_GRAY, {{0x7f, 0xff}}),
                   {0x7f, 0x7f, 0x7f, 255}},
        DecodeCase{"grey_alpha8",
                   layout(1, 1, 8, PNG_COLOR_TYPE_GRAY_ALPHA, {{90, 40}}),
                   {90, 90, 90, 40}},
        DecodeCase{"rgb_colour_key", rgbKeyLayout(), {9, 8, 7, 0, 1, 2, 3, 255}},
        DecodeCase{
            "interlaced_grey",
            interlacedLayout(),
            {0,  0,   0,  255, 10, 10,  10, 255, 20, 20,  20, 255, 30, 30,  30, 255, 40, 40,
             40, 255, 50, 50,  50, 255, 60, 60,  60, 255, 70, 70,  70, 255, 80, 80,  80, 255}}),
    [](const auto& info) { return std::string(info.param.name); });

// A valid 4x3 RGBA file: three rows of 16 bytes.
std::vector<uint8_t> samplePng() {
  return writePng(layout(4, 3, 8, PNG_COLOR_TYPE_RGB_ALPHA,
                         std::vector<std::vector<uint8_t>>(3, std::vector<uint8_t>(16, 77))));
}

// Rewrites the IHDR width/height of a valid PNG (the CRC is left stale: the header check runs
// before libpng would look at it).
std::vector<uint8_t> withClaimedSize(std::vector<uint8_t> file, uint32_t width, uint32_t height) {
  for (int i = 0; i < 4; ++i) {
    // The width starts at byte 16, after the 8-byte signature and the chunk's 4-byte length and
    // 4-byte type, and the height follows at 20. Both are big-endian: 4097 is written as 00 00 10
    // 01.
    file[16 + i] = uint8_t(width >> (24 - 8 * i));
    file[20 + i] = uint8_t(height >> (24 - 8 * i));
  }
  return file;
}

TEST(ImageDecode, BadInputGivesOneLogLineNamingTheImage) {
  const std::vector<uint8_t> good = samplePng();
  std::vector<uint8_t> badCrc = good;
  // The file ends with a 12-byte IEND chunk, preceded by the 4-byte CRC of IDAT, so 20 from the
  // end is four bytes before that CRC.
  badCrc[good.size() - 20] ^= 0x55;  // inside the IDAT data
  struct Bad {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"garbage", std::vector<uint8_t>(200, 0x42)},
      {"signature_only", std::vector<uint8_t>(good.begin(), good.begin() + 8)},
      {"cut_in_header", std::vector<uint8_t>(good.begin(), good.begin() + 20)},
      {"cut_after_header", std::vector<uint8_t>(good.begin(), good.begin() + 33)},
      {"cut_in_data", std::vector<uint8_t>(good.begin(), good.end() - 20)},
      {"cut_before_end", std::vector<uint8_t>(good.begin(), good.end() - 12)},
      {"damaged_data", badCrc},
      {"huge_claim", withClaimedSize(good, 100000, 100000)},
      {"too_wide", withClaimedSize(good, 4097, 1)},
      {"zero_height", withClaimedSize(good, 4, 0)},
  };
  for (const Bad& bad : cases) {
    // A fresh capture for each case keeps the counts below from adding up across cases.
    LogCapture logs;
    EXPECT_FALSE(decodeImage(bad.bytes, bad.name).has_value()) << bad.name;
    EXPECT_EQ(logs.count(LogLevel::Error, "assets", std::string("Image ") + bad.name), 1u)
        << logs.text();
    // Together with the count above, this shows that the line naming the image is the only problem
    // logged.
    EXPECT_EQ(logs.problemCount(), 1u) << logs.text();
    // Checking finds the same fault as decoding, in the same words.
    std::string decodeProblem, checkProblem;
    decodeImageQuietly(bad.bytes, ImageLimits{}, decodeProblem);
    EXPECT_FALSE(checkImageQuietly(bad.bytes, ImageLimits{}, checkProblem)) << bad.name;
    EXPECT_EQ(checkProblem, decodeProblem) << bad.name;
  }
}

TEST(ImageHeader, RefusesDimensionsBeforeDecoding) {
  const std::vector<uint8_t> good = samplePng();
  const ImageHeaderCheck ok = checkImageHeader(good);
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok.width, 4);
  EXPECT_EQ(ok.height, 3);
  EXPECT_TRUE(checkImageHeader(withClaimedSize(good, 4096, 4096)));
  EXPECT_FALSE(checkImageHeader(withClaimedSize(good, 4096, 4097)));
  // As a signed 32-bit number this side would be -1, and four times its square does not fit in 64
  // bits, so the check must not be fooled by wrapped values.
  EXPECT_FALSE(checkImageHeader(withClaimedSize(good, 0xffffffff, 0xffffffff)));
  // The decoded-size cap applies on its own, below the per-side limits.
  const ImageLimits small{.maxWidth = 4096, .maxHeight = 4096, .maxDecodedBytes = 4 * 3 * 4 - 1};
  EXPECT_FALSE(checkImageHeader(good, small));
  LogCapture logs;
  // The decoder must apply the limits it is handed, not just the defaults.
  EXPECT_FALSE(decodeImage(good, "capped", small).has_value());
}

TEST(ImageEncode, RoundTripsEveryByte) {
  // The fixed seed gives the same pixels on every run, so a failure can be repeated. Random alpha
  // values also show that colour is kept whatever the alpha is.
  std::mt19937 random(7);
  Image image;
  image.width = 37;
  image.height = 11;
  image.rgba.resize(37 * 11 * 4);
  for (uint8_t& byte : image.rgba) byte = uint8_t(random());
  std::vector<uint8_t> file;
  ASSERT_TRUE(encodePng(image, file));
  std::optional<Image> back = decodeImage(file, "round trip");
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->width, image.width);
  EXPECT_EQ(back->height, image.height);
  EXPECT_EQ(back->rgba, image.rgba);
}

TEST(ImageEncode, RefusesInconsistentImageAndKeepsOutput) {
  Image image;
  image.width = 2;
  image.height = 2;
  // A 2x2 image needs 16 bytes, so this buffer is one short.
  image.rgba.resize(15);
  std::vector<uint8_t> out = {1, 2, 3};
  LogCapture logs;
  EXPECT_FALSE(encodePng(image, out));
  // A refused encode must leave the caller's earlier content in place.
  EXPECT_EQ(out, (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_TRUE(logs.has(LogLevel::Error, "assets", "PNG encode refused")) << logs.text();
}

}  // namespace
}  // namespace engine
