/*
 * Both ways of making an animation end in one check: the file loader gathers the textures that
 * load and passes them to create, which refuses a bad list before the private constructor clamps
 * the timing.
 */
#include "engine/scene/Animation.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

// A negative or NaN delay fails the comparison and becomes 0; 3 frames at 0.5 s with 0 loops play
// once, 1.5 s.
Animation::Animation(std::vector<RefPtr<Texture>> frames, float delay, unsigned loops)
    : frames_(std::move(frames)), delay_(delay > 0 ? delay : 0), loops_(std::max(loops, 1u)) {}

RefPtr<Animation> Animation::createWithFiles(const std::vector<std::string>& files,
                                             float delayPerFrame, unsigned loops) {
  TextureCache& cache = Runtime::getInstance()->getTextureCache();
  std::vector<RefPtr<Texture>> frames;
  for (const std::string& file : files) {
    // Each file left out shortens the play: 4 files at 0.25 s with one failing last 0.75 s.
    if (RefPtr<Texture> texture = cache.addImage(file)) frames.push_back(std::move(texture));
  }
  if (frames.empty()) {
    Log::error("Animation: none of its %zu frame files could be loaded", files.size());
    return nullptr;
  }
  return create(std::move(frames), delayPerFrame, loops);
}

RefPtr<Animation> Animation::create(std::vector<RefPtr<Texture>> frames, float delayPerFrame,
                                    unsigned loops) {
  if (frames.empty() ||
      std::any_of(frames.begin(), frames.end(), [](const auto& frame) { return !frame; })) {
    Log::error("Animation: needs at least one frame and no empty ones");
    return nullptr;
  }
  return RefPtr<Animation>(new Animation(std::move(frames), delayPerFrame, loops));
}

}  // namespace engine
