#include "engine/assets/TextureCache.h"

#include "engine/assets/FileUtils.h"
#include "engine/assets/ImageCodec.h"
#include "engine/base/Log.h"
#include "engine/render/ImageTexture.h"
#include "engine/render/Renderer.h"

namespace engine {

TextureCache::TextureCache(const FileUtils& files) : files_(files) {}

RefPtr<Texture> TextureCache::addImage(std::string_view file) {
  if (RefPtr<Texture> cached = getTextureForKey(file)) return cached;
  const std::string path = files_.fullPathForFilename(file);
  if (path.empty()) {
    Log::error("TextureCache: image file not found: %.*s", static_cast<int>(file.size()),
               file.data());
    return nullptr;
  }
  const std::optional<std::vector<uint8_t>> bytes = files_.readFile(path);
  if (!bytes) return nullptr;  // FileUtils logged the read error
  const std::optional<Image> image = decodeImage(*bytes, file);
  if (!image) return nullptr;  // the codec logged why
  RefPtr<Texture> texture = makeTexture(*image, file);
  if (texture) textures_.emplace(std::string(file), texture);
  return texture;
}

RefPtr<Texture> TextureCache::addImage(const Image& image, std::string_view key) {
  if (RefPtr<Texture> cached = getTextureForKey(key)) return cached;
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
    Log::error("TextureCache: image for %.*s has no valid pixels", static_cast<int>(key.size()),
               key.data());
    return nullptr;
  }
  RefPtr<Texture> texture = makeTexture(image, key);
  if (texture) textures_.emplace(std::string(key), texture);
  return texture;
}

RefPtr<Texture> TextureCache::getTextureForKey(std::string_view key) const {
  const auto it = textures_.find(key);
  return it == textures_.end() ? nullptr : it->second;
}

std::string TextureCache::getKeyForTexture(const Texture* texture) const {
  for (const auto& [key, cached] : textures_) {
    if (cached.get() == texture) return key;
  }
  return "";
}

void TextureCache::removeTextureForKey(std::string_view key) {
  if (const auto it = textures_.find(key); it != textures_.end()) textures_.erase(it);
}

void TextureCache::removeUnusedTextures() {
  std::erase_if(textures_, [](const auto& entry) { return entry.second->refCount() == 1; });
}

void TextureCache::removeAllTextures() { textures_.clear(); }

RefPtr<Texture> TextureCache::makeTexture(const Image& image, std::string_view nameForLog) {
  if (!renderer_) return makeRef<ImageTexture>(image);
  RefPtr<Texture> texture = renderer_->createTexture(image);
  if (!texture) {
    Log::error("TextureCache: the renderer refused %.*s", static_cast<int>(nameForLog.size()),
               nameForLog.data());
  }
  return texture;
}

}  // namespace engine
