#pragma once
// Textures by name, so that every sprite of a picture shares one texture.
//
// Files are looked up through FileUtils (the repository's override folder first, then the
// generated assets), decoded to RGBA and handed to the renderer. Without a renderer the texture
// keeps its pixels in memory (ImageTexture), so sizes and layouts work in tests.
// Failures (missing file, bad data, a renderer that refuses) give one log line and null.
//
// removeUnusedTextures() drops every texture only the cache still holds; the router calls it
// between screens.
#include <map>
#include <string>
#include <string_view>

#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine {

class FileUtils;
class Renderer;

class TextureCache {
 public:
  // files must outlive the cache (the Runtime owns both).
  explicit TextureCache(const FileUtils& files);

  // Not owned; null: textures in memory.
  void setRenderer(Renderer* renderer) { renderer_ = renderer; }

  // The texture of an asset file, loaded on first use.
  RefPtr<Texture> addImage(std::string_view file);
  // A texture from decoded pixels under key; an existing key returns the cached texture.
  RefPtr<Texture> addImage(const Image& image, std::string_view key);
  RefPtr<Texture> getTextureForKey(std::string_view key) const;
  // The key a texture is cached under, or "" when it is not in the cache.
  std::string getKeyForTexture(const Texture* texture) const;

  void removeTextureForKey(std::string_view key);
  void removeUnusedTextures();
  void removeAllTextures();
  size_t getTextureCount() const { return textures_.size(); }

 private:
  RefPtr<Texture> makeTexture(const Image& image, std::string_view nameForLog);

  const FileUtils& files_;
  Renderer* renderer_ = nullptr;
  std::map<std::string, RefPtr<Texture>, std::less<>> textures_;
};

}  // namespace engine
