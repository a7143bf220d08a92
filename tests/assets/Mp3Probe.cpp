/*
 * Has lame write the MP3 as a WAV file, reads that back whole and walks its chunks to get length,
 * peak and RMS from the samples. The samples of all channels go into one peak and one mean. A
 * failure to decode or an unsuitable format ends as nullopt.
 */
#include "Mp3Probe.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace assets {
namespace {

bool run(std::vector<std::string> args) {
  std::vector<char*> argv;
  // The pointers lead into args, a copy owned by this function, so they stay valid through the
  // spawn. The list must end with a null pointer.
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  // Waiting ensures that the WAV is finished before it is read. A child ended by a signal counts
  // as failed, like a nonzero exit.
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// Zero has no logarithm, so silence gets -200. Full scale gives 0 and an amplitude of 0.5 about
// -6.
double decibels(double amplitude) { return amplitude > 0 ? 20 * std::log10(amplitude) : -200; }

std::optional<ClipMeasure> measureWav(const std::vector<uint8_t>& wav) {
  if (wav.size() < 12 || std::memcmp(wav.data(), "RIFF", 4) ||
      std::memcmp(wav.data() + 8, "WAVE", 4))
    return std::nullopt;
  uint32_t rate = 0, channels = 0, bits = 0;
  for (size_t at = 12; at + 8 <= wav.size();) {
    const uint8_t* chunk = wav.data() + at;
    // Held to the bytes that remain, so a chunk size larger than the file cannot lead reads past
    // its end.
    const size_t length = std::min<size_t>(le32(chunk + 4), wav.size() - at - 8);
    if (!std::memcmp(chunk, "fmt ", 4) && length >= 16) {
      if (le16(chunk + 8) != 1) return std::nullopt;  // PCM only
      channels = le16(chunk + 10);
      rate = le32(chunk + 12);
      bits = le16(chunk + 22);
    } else if (!std::memcmp(chunk, "data", 4)) {
      // bits is still 0 when no format chunk came first, so such a file is refused here.
      if (bits != 16 || channels == 0 || rate == 0) return std::nullopt;
      const size_t samples = length / 2;
      double peak = 0, sum = 0;
      for (size_t i = 0; i < samples; ++i) {
        const double v = int16_t(le16(chunk + 8 + 2 * i)) / 32768.0;
        peak = std::max(peak, std::abs(v));
        sum += v * v;
      }
      ClipMeasure clip;
      // samples counts the values of all channels: 88200 stereo values at 44100 Hz are 44100 per
      // channel, or 1 second.
      clip.seconds = double(samples / channels) / rate;
      clip.peakDb = decibels(peak);
      clip.rmsDb = samples ? decibels(std::sqrt(sum / samples)) : -200;
      return clip;
    }
    // Chunks start at even offsets, so an odd length is followed by one padding byte.
    at += 8 + length + (length & 1);
  }
  return std::nullopt;
}

}  // namespace

std::optional<ClipMeasure> probeMp3(const std::filesystem::path& mp3,
                                    const std::filesystem::path& scratchWav) {
  // Removed first, so that what is measured cannot be left over from an earlier clip.
  std::filesystem::remove(scratchWav);
  if (!run({"lame", "--decode", "--silent", mp3.string(), scratchWav.string()}))
    return std::nullopt;
  std::ifstream in(scratchWav, std::ios::binary);
  const std::vector<uint8_t> wav((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
  return measureWav(wav);
}

}  // namespace assets
