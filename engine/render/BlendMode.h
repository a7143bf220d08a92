#pragma once
// How a draw mixes with what is already there. Colours are straight (not premultiplied) alpha
// everywhere: textures, vertex colours and render targets.
//   Normal:   dst = src * srcAlpha + dst * (1 - srcAlpha)
//   Additive: dst = src * srcAlpha + dst            (glows, particles)
namespace engine {

enum class BlendMode { Normal, Additive };

}  // namespace engine
