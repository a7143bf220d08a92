#pragma once
// Decodes an MP3 with Debian's lame (run directly, never through a shell, since file names hold
// spaces and quotes) into a scratch WAV and measures it.
#include <filesystem>
#include <optional>

namespace assets {

struct ClipMeasure {
  double seconds = 0;
  double peakDb = -200;  // dB relative to full scale
  double rmsDb = -200;
};

// nullopt when lame fails or its output is not 16-bit PCM WAV.
std::optional<ClipMeasure> probeMp3(const std::filesystem::path& mp3,
                                    const std::filesystem::path& scratchWav);

}  // namespace assets
