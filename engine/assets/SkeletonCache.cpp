/*
 * Loads skeletons on demand and keeps them in a map, so that a repeated request for the same files
 * and scale returns the same shared asset. load() goes from key to lookup, then atlas, JSON and
 * finally a new entry. The map's own reference keeps an asset alive until removeUnused() drops it.
 */
#include "engine/assets/SkeletonCache.h"

#include <optional>
#include <vector>

#include "engine/assets/AtlasLoader.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/SkeletonLoader.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

std::optional<std::string> readText(const FileUtils& files, std::string_view name) {
  std::optional<std::vector<uint8_t>> bytes = files.readFile(name);
  if (!bytes) {
    Log::warning("skeleton: cannot read %.*s", static_cast<int>(name.size()), name.data());
    return std::nullopt;
  }
  return std::string(bytes->begin(), bytes->end());
}

}  // namespace

SkeletonCache& SkeletonCache::shared() {
  static SkeletonCache cache;
  return cache;
}

RefPtr<SkeletonAsset> SkeletonCache::load(const FileUtils& files, std::string_view jsonFile,
                                          std::string_view atlasFile, float scale) {
  // The scale is part of the key because it is baked into the parsed positions and sizes. A scale
  // of 0.5 adds "0.500000".
  const std::string key = files.fullPathForFilename(jsonFile) + "|" +
                          files.fullPathForFilename(atlasFile) + "|" + std::to_string(scale);
  if (auto it = assets_.find(key); it != assets_.end()) return it->second;

  // The atlas comes first because the skeleton parser looks up its regions. A failure at a step
  // below stores nothing, so the next call tries the files again.
  const std::optional<std::string> atlasText = readText(files, atlasFile);
  if (!atlasText) return nullptr;
  const std::optional<Atlas> atlas = AtlasLoader::parse(*atlasText, atlasFile);
  if (!atlas) return nullptr;
  const std::optional<std::string> json = readText(files, jsonFile);
  if (!json) return nullptr;
  std::optional<SkeletonData> data = SkeletonLoader::parse(*json, *atlas, scale, jsonFile);
  if (!data) return nullptr;
  RefPtr<SkeletonAsset> asset = makeRef<SkeletonAsset>(std::move(*data), std::string(jsonFile));
  assets_.emplace(key, asset);
  return asset;
}

void SkeletonCache::removeUnused() {
  // A count of 1 is the map's own reference, so nobody else holds the asset.
  std::erase_if(assets_, [](const auto& entry) { return entry.second->refCount() == 1; });
}

}  // namespace engine
