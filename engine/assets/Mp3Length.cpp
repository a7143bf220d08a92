/*
 * Works out the playing time of an MP3 by walking its frame headers, without decoding audio.
 * mp3Seconds steps over a leading ID3v2 tag, then has readHeader give a frame's length and sample
 * count, adds samples / sampleRate and jumps to the next frame. Summing frame by frame keeps the
 * result right when the bitrate varies.
 */
#include "engine/assets/Mp3Length.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace engine {

namespace {

struct FrameHeader {
  size_t bytes = 0;
  int samples = 0;
  int sampleRate = 0;
  size_t sideInfoBytes = 0;
};

// Both bitrate tables are indexed by the header's 4-bit field; the 0 entries at the ends make
// readHeader refuse the frame.
constexpr std::array<int, 16> kMpeg1Kbps = {0,   32,  40,  48,  56,  64,  80,  96,
                                            112, 128, 160, 192, 224, 256, 320, 0};
constexpr std::array<int, 16> kMpeg2Kbps = {0,  8,  16, 24,  32,  40,  48,  56,
                                            64, 80, 96, 112, 128, 144, 160, 0};
constexpr std::array<int, 3> kMpeg1Rates = {44100, 48000, 32000};

// A Layer III frame header at the start of b, or nullopt.
std::optional<FrameHeader> readHeader(std::span<const uint8_t> b) {
  if (b.size() < 4 || b[0] != 0xFF || (b[1] & 0xE0) != 0xE0) return std::nullopt;
  const int version = (b[1] >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
  const int layer = (b[1] >> 1) & 3;    // 1: Layer III
  const int bitrateIndex = b[2] >> 4;
  const int rateIndex = (b[2] >> 2) & 3;
  if (version == 1 || layer != 1 || rateIndex == 3) return std::nullopt;
  const bool mpeg1 = version == 3;
  const int kbps = (mpeg1 ? kMpeg1Kbps : kMpeg2Kbps)[static_cast<size_t>(bitrateIndex)];
  if (kbps == 0) return std::nullopt;  // free format or invalid
  // The rate table holds the MPEG-1 values; version 2 halves them and 2.5 quarters them, so 44100
  // becomes 22050 or 11025.
  const int divisor = version == 3 ? 1 : version == 2 ? 2 : 4;
  FrameHeader h;
  h.sampleRate = kMpeg1Rates[static_cast<size_t>(rateIndex)] / divisor;
  h.samples = mpeg1 ? 1152 : 576;
  const int padding = (b[2] >> 1) & 1;
  // The division rounds down: MPEG-1 at 128 kbps and 44100 Hz gives 144 * 128000 / 44100 = 417
  // bytes, or 418 with padding.
  h.bytes = static_cast<size_t>(h.samples / 8 * kbps * 1000 / h.sampleRate + padding);
  const bool mono = (b[3] >> 6) == 3;
  h.sideInfoBytes = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
  return h;
}

size_t id3v2Length(std::span<const uint8_t> b) {
  if (b.size() < 10 || b[0] != 'I' || b[1] != 'D' || b[2] != '3') return 0;
  // Each size byte carries 7 bits, so 0, 0, 2, 1 means 2 * 128 + 1 = 257. The size leaves out the
  // 10-byte header and the optional footer, which are added below.
  const size_t size = (size_t{b[6]} << 21) | (size_t{b[7]} << 14) | (size_t{b[8]} << 7) | b[9];
  const bool footer = (b[5] & 0x10) != 0;
  return 10 + size + (footer ? 10 : 0);
}

// The information frame LAME and Xing write first: a valid frame that carries no audio.
bool isInfoFrame(std::span<const uint8_t> frame, const FrameHeader& h) {
  const size_t at = 4 + h.sideInfoBytes;
  if (frame.size() < at + 4) return false;
  const std::string_view tag(reinterpret_cast<const char*>(frame.data() + at), 4);
  return tag == "Xing" || tag == "Info";
}

}  // namespace

std::optional<double> mp3Seconds(std::span<const uint8_t> bytes) {
  // min keeps the start within the data when the tag claims more bytes than there are.
  size_t at = std::min(id3v2Length(bytes), bytes.size());
  double seconds = 0;
  bool found = false;
  bool first = true;
  while (at + 4 <= bytes.size()) {
    const std::optional<FrameHeader> header = readHeader(bytes.subspan(at));
    if (!header || header->bytes < 4) {
      // Moves on one byte at a time until a header fits again, which passes over junk between
      // frames.
      ++at;
      continue;
    }
    const std::span<const uint8_t> frame =
        bytes.subspan(at, std::min(header->bytes, bytes.size() - at));
    // Only the first frame found can be the information frame; counting it would add 1152 samples,
    // about 0.026 s at 44100 Hz.
    if (!(first && isInfoFrame(frame, *header))) {
      seconds += static_cast<double>(header->samples) / header->sampleRate;
      found = true;
    }
    first = false;
    at += header->bytes;
  }
  if (!found) return std::nullopt;
  return seconds;
}

}  // namespace engine
