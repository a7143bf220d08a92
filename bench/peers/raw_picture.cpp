// The floor of a screen's frame: one window-sized picture drawn and presented by a plain SDL loop
// (SDL's OpenGL renderer, the texture blended as SDL blends any RGBA picture), 60 frames a second
// on a fixed schedule, for SECONDS. Prints the process's CPU per frame and the frames presented.
//
// usage: peer_picture WIDTH HEIGHT SECONDS
#include <SDL.h>
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr double kFrameSeconds = 1.0 / 60;

double seconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void sleepUntil(double deadline) {
  timespec t{};
  t.tv_sec = time_t(deadline);
  t.tv_nsec = long((deadline - double(t.tv_sec)) * 1e9);
  clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr);
}

// An opaque picture with some detail, so that the texture fetch is not of one colour.
std::vector<uint8_t> picturePixels(int width, int height) {
  std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
      p[0] = uint8_t(x * 255 / width), p[1] = uint8_t(y * 255 / height), p[2] = uint8_t(x ^ y);
      p[3] = 255;
    }
  }
  return rgba;
}

}  // namespace

int main(int argc, char** argv) {
  const int width = argc > 1 ? std::atoi(argv[1]) : 0, height = argc > 2 ? std::atoi(argv[2]) : 0;
  const double duration = argc > 3 ? std::atof(argv[3]) : 0;
  if (width <= 0 || height <= 0 || !(duration > 0)) {
    std::fprintf(stderr, "usage: %s WIDTH HEIGHT SECONDS\n", argv[0]);
    return 2;
  }
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "picture: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("peer picture", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_OPENGL);
  SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!sdl) {
    std::fprintf(stderr, "picture: %s\n", SDL_GetError());
    return 1;
  }
  const std::vector<uint8_t> pixels = picturePixels(width, height);
  SDL_Texture* texture =
      SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);

  const auto frame = [&] {
    for (SDL_Event event; SDL_PollEvent(&event);) {
    }
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    SDL_RenderCopy(sdl, texture, nullptr, nullptr);
    SDL_RenderPresent(sdl);
  };
  // Warm-up: the first frames compile Mesa's shaders.
  for (int i = 0; i < 30; ++i) frame();
  const double cpu = seconds(CLOCK_PROCESS_CPUTIME_ID), start = seconds(CLOCK_MONOTONIC);
  double deadline = start;
  int frames = 0;
  while (seconds(CLOCK_MONOTONIC) - start < duration) {
    frame();
    ++frames;
    deadline += kFrameSeconds;
    sleepUntil(deadline);
  }
  const double wall = seconds(CLOCK_MONOTONIC) - start;
  std::printf("cpu_ms %.4f frames_per_second %.2f\n",
              (seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu) * 1e3 / frames, frames / wall);
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(sdl);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
