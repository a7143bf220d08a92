#pragma once
// Byte-exact MP3 streams for tests: MPEG-1 Layer III frames at 128 kbit/s, 44.1 kHz, stereo (417
// bytes each, 1152 samples), their payload zero, with the pieces real files carry around them.
#include <string>

namespace engine::testing {

inline constexpr double kMp3FrameSeconds = 1152.0 / 44100;

// count frames; info: the first one is a LAME "Info" frame (no audio).
inline std::string mp3Frames(int count, bool info = false) {
  std::string frame(417, '\0');
  frame[0] = '\xFF', frame[1] = '\xFB', frame[2] = '\x90', frame[3] = '\x00';
  std::string out;
  for (int i = 0; i < count; ++i) {
    std::string f = frame;
    if (info && i == 0) f.replace(4 + 32, 4, "Info");
    out += f;
  }
  return out;
}

// An ID3v2 tag of body bytes (a syncsafe size of up to 127 bytes here).
inline std::string id3v2(size_t body) {
  return std::string("ID3\x04\x00\x00\x00\x00\x00", 9) + static_cast<char>(body) +
         std::string(body, 'x');
}

}  // namespace engine::testing
