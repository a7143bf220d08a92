#pragma once
// The scene every peer draws: N 64x64 blended sprites of one picture, each moving 40 pixels right
// and back over two seconds and turning 90 degrees a second, stepped at a fixed 1/60 s.
// Every program takes COUNT FRAMES [MODE], draws warm-up frames first (half as many, 3 to 60), then
// prints its CPU and wall time per frame over the next FRAMES: the whole process, so the GL
// driver's threads count too. love/main.lua repeats these numbers in Lua.
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace peers {

constexpr int kWidth = 1024, kHeight = 768, kSide = 64;
constexpr double kFrame = 1.0 / 60;
constexpr float kTravel = 40;         // pixels each way, over one second
constexpr float kTurnPerSecond = 90;  // degrees

// A soft disc, straight alpha, rows from the top.
inline std::vector<uint8_t> ballPixels() {
  std::vector<uint8_t> rgba(kSide * kSide * 4);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const float dx = x - kSide / 2 + 0.5f, dy = y - kSide / 2 + 0.5f;
      const bool inside = dx * dx + dy * dy < kSide * kSide / 4;
      uint8_t* p = &rgba[size_t(y * kSide + x) * 4];
      p[0] = uint8_t(255 - x * 2), p[1] = uint8_t(120 + y), p[2] = 90, p[3] = inside ? 230 : 0;
    }
  }
  return rgba;
}

inline float startX(int i) { return float(i * 37 % (kWidth - kSide) + kSide / 2); }
inline float startY(int i) { return float(i * 53 % (kHeight - kSide) + kSide / 2); }
// The move along x at time: 0 to kTravel and back, every two seconds.
inline float offsetAt(double time) {
  const double phase = std::fmod(time, 2.0);
  return float(phase < 1 ? phase : 2 - phase) * kTravel;
}
// Degrees, clockwise.
inline float angleAt(int i, double time) { return float((i % 360) + time * kTurnPerSecond); }

struct Args {
  int count = 2000, frames = 300;
  const char* mode = "";
};

inline Args parseArgs(int argc, char** argv) {
  Args args;
  if (argc > 1) args.count = std::atoi(argv[1]);
  if (argc > 2) args.frames = std::atoi(argv[2]);
  if (argc > 3) args.mode = argv[3];
  if (args.count <= 0 || args.frames <= 0) {
    std::fprintf(stderr, "usage: %s COUNT FRAMES [MODE]\n", argv[0]);
    std::exit(2);
  }
  return args;
}

inline double seconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Runs frame(time) for the warm-up and the measured frames and prints the figures.
template <class Frame>
void measure(const Args& args, Frame&& frame) {
  double time = 0;
  const int warmup = std::max(3, std::min(60, args.frames / 2));
  for (int i = 0; i < warmup; ++i) frame(time += kFrame);
  const double cpu = seconds(CLOCK_PROCESS_CPUTIME_ID), wall = seconds(CLOCK_MONOTONIC);
  for (int i = 0; i < args.frames; ++i) frame(time += kFrame);
  std::printf("cpu_ms %.4f wall_ms %.4f\n",
              (seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu) * 1e3 / args.frames,
              (seconds(CLOCK_MONOTONIC) - wall) * 1e3 / args.frames);
}

}  // namespace peers
