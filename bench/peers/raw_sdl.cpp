// The floor: a plain loop that computes every corner itself into SDL vertices and hands them to
// SDL_RenderGeometry in one call, with SDL's OpenGL renderer.
#include <SDL.h>

#include <cmath>

#include "Scene.h"

// Builds the window, one texture and a fixed index list, then lets peers::measure call the frame
// lambda, which rewrites the vertex array for the time it is given and presents it. The lambda
// works on these locals by reference, so they are released only after measure returns. If video,
// window or renderer can't be had, it prints SDL's error and returns 1 before measuring.
int main(int argc, char** argv) {
  const peers::Args args = peers::parseArgs(argc, argv);
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "raw: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("peer raw", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        peers::kWidth, peers::kHeight, SDL_WINDOW_OPENGL);
  SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!sdl) {
    std::fprintf(stderr, "raw: %s\n", SDL_GetError());
    return 1;
  }
  const std::vector<uint8_t> pixels = peers::ballPixels();
  SDL_Texture* texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                           peers::kSide, peers::kSide);
  SDL_UpdateTexture(texture, nullptr, pixels.data(), peers::kSide * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);

  std::vector<SDL_Vertex> vertices(size_t(args.count) * 4);
  std::vector<int> indices(size_t(args.count) * 6);
  // Two triangles per ball share the diagonal from corner 0 to corner 2, so ball 1 gets 4, 5, 6
  // and 4, 6, 7. Only vertices move, so this is filled once.
  for (int i = 0; i < args.count; ++i) {
    const int b = i * 4;
    const int quad[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
    std::copy(quad, quad + 6, indices.begin() + i * 6);
  }
  peers::measure(args, [&](double time) {
    for (SDL_Event event; SDL_PollEvent(&event);) {
    }
    const float offset = peers::offsetAt(time);
    constexpr float kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    constexpr float kUv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < args.count; ++i) {
      const float x = peers::startX(i) + offset, y = peers::startY(i);
      const float radians = peers::angleAt(i, time) * float(M_PI) / 180;
      // Half the side is folded into the sine and cosine, so the unit corners need no further
      // scaling. With y pointing down, a positive angle turns clockwise: at 90 degrees c is 0 and
      // s is 32, and corner 0 goes from top left to (x + 32, y - 32), the top right.
      const float c = std::cos(radians) * peers::kSide / 2,
                  s = std::sin(radians) * peers::kSide / 2;
      for (int k = 0; k < 4; ++k) {
        vertices[size_t(i * 4 + k)] = {{x + kCorners[k][0] * c - kCorners[k][1] * s,
                                        y + kCorners[k][0] * s + kCorners[k][1] * c},
                                       {255, 255, 255, 255},
                                       {kUv[k][0], kUv[k][1]}};
      }
    }
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    SDL_RenderGeometry(sdl, texture, vertices.data(), int(vertices.size()), indices.data(),
                       int(indices.size()));
    SDL_RenderPresent(sdl);
  });
  // The texture belongs to the renderer, which frees its textures when destroyed, so it has to go
  // first.
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(sdl);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
