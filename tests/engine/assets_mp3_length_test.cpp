/*
 * Checks that mp3Seconds derives a clip's length from its audio frames, using streams put together
 * in memory. Each case gives the number of frames that should count, and the expected time is that
 * number times the length of one frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Mp3Length.h"
#include "tests/engine/assets_Mp3Frames.h"

namespace engine {
namespace {

using testing::kMp3FrameSeconds;
using testing::mp3Frames;

std::optional<double> secondsOf(const std::string& bytes) {
  return mp3Seconds({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
}

TEST(Mp3Length, CountsTheAudioFramesOfAStream) {
  const struct Case {
    const char* name;
    std::string bytes;
    int frames;
  } cases[] = {
      {"plain frames", mp3Frames(40), 40},
      {"after an ID3v2 tag", testing::id3v2(100) + mp3Frames(40), 40},
      {"the information frame is not audio", mp3Frames(41, true), 40},
      {"a trailing ID3v1 tag", mp3Frames(40) + "TAG" + std::string(125, ' '), 40},
      {"damage between frames", mp3Frames(20) + "\xFF\x00junk" + mp3Frames(20), 40},
      {"a cut last frame", mp3Frames(40).substr(0, 417 * 40 - 100), 40},
  };
  for (const Case& c : cases) {
    const std::optional<double> seconds = secondsOf(c.bytes);
    ASSERT_TRUE(seconds) << c.name;
    // The tolerance is far below the 0.026 seconds of one frame, so a miscount by one fails.
    EXPECT_NEAR(*seconds, c.frames * kMp3FrameSeconds, 1e-9) << c.name;
  }
}

TEST(Mp3Length, NoFrameIsNoLength) {
  for (const std::string& bytes :
       {std::string(), std::string("clip"), std::string(4000, '\xFF'), testing::id3v2(127)}) {
    EXPECT_FALSE(secondsOf(bytes)) << bytes.size() << " bytes";
  }
}

}  // namespace
}  // namespace engine
