// Atlas and skeleton loaders: the input is an atlas text, a line "====", then a skeleton JSON.
// When the atlas part is refused a fixed atlas is used, so the JSON is read either way; every
// skeleton that loads is posed through each of its animations.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/assets/AtlasLoader.h"
#include "engine/assets/SkeletonLoader.h"
#include "engine/base/Log.h"
#include "engine/scene/SkeletonPose.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::setEcho(false);
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  constexpr std::string_view kSeparator = "\n====\n";
  const size_t split = input.find(kSeparator);
  const std::string_view atlasText = split == std::string_view::npos ? "" : input.substr(0, split);
  const std::string_view json =
      split == std::string_view::npos ? input : input.substr(split + kSeparator.size());
  auto atlas = engine::AtlasLoader::parse(atlasText, "fuzz.atlas");
  if (!atlas) {
    atlas = engine::AtlasLoader::parse("page p.png 64 64\nregion box 0 0 10 20\n", "fixed");
  }
  const auto skeleton = engine::SkeletonLoader::parse(json, *atlas, 1, "fuzz.json");
  if (!skeleton) return 0;
  engine::SkeletonPose pose(*skeleton);
  std::array<float, 8> corners;
  for (const engine::SkeletonAnimation& animation : skeleton->animations) {
    for (const float time : {-1.0f, 0.0f, animation.duration / 2, animation.duration, 1e6f}) {
      pose.apply(&animation, time);
      for (size_t slot = 0; slot < skeleton->slots.size(); ++slot) pose.corners(slot, corners);
      pose.bounds();
    }
  }
  return 0;
}
