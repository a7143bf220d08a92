/*
 * Keeps textures in one map, keyed by the name they were asked for. addImage(file) tries the map,
 * reads the file and then takes one of three paths: a blank texture that a worker fills, a blank
 * texture after a check, or decoding on the spot. Background work is paired by position: each
 * submit to the decoder has an entry at the back of pending_, and uploadNext takes one result
 * together with the front entry. Problems found there wait in failures_ until finishLoading logs
 * them. Both removal methods call finishLoading before they touch the map.
 */
#include "engine/assets/TextureCache.h"

#include "engine/assets/FileUtils.h"
#include "engine/assets/ImageCheck.h"
#include "engine/assets/ImageCodec.h"
#include "engine/assets/ImageDecoder.h"
#include "engine/assets/PlaceholderImage.h"
#include "engine/base/Log.h"
#include "engine/render/ImageTexture.h"
#include "engine/render/Renderer.h"

namespace engine {

TextureCache::TextureCache(const FileUtils& files) : files_(files) {}

TextureCache::~TextureCache() = default;

// The key is the name as passed in, not the resolved path, so two names for one file get a texture
// each. A missing or unreadable file leaves nothing in the map, and the next call tries again.
RefPtr<Texture> TextureCache::addImage(std::string_view file) {
  if (RefPtr<Texture> cached = getTextureForKey(file)) return cached;
  const std::string path = files_.fullPathForFilename(file);
  if (path.empty()) {
    Log::error("TextureCache: image file not found: %.*s", static_cast<int>(file.size()),
               file.data());
    return nullptr;
  }
  std::optional<std::vector<uint8_t>> bytes = files_.readFile(path);
  if (!bytes) return nullptr;  // FileUtils logged the read error
  // Tested before checkOnly_, so with both on the check itself moves to the worker. Without a
  // renderer neither applies and the file is decoded here.
  if (background_ && renderer_) return startLoading(file, std::move(*bytes));
  if (checkOnly_ && renderer_) return addChecked(file, *bytes);
  const std::optional<Image> image = decodeImage(*bytes, file);
  // The placeholder is stored under the file's name, so later requests find it instead of decoding
  // and logging again.
  if (!image) return addPlaceholder(file, *bytes);  // the codec logged why
  RefPtr<Texture> texture = makeTexture(*image, file);
  if (texture) textures_.emplace(std::string(file), texture);
  return texture;
}

RefPtr<Texture> TextureCache::addImage(const Image& image, std::string_view key) {
  if (RefPtr<Texture> cached = getTextureForKey(key)) return cached;
  if (!image.isValid()) {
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

// Walks the whole map. Null matches no entry, because only non-null textures are stored.
std::string TextureCache::getKeyForTexture(const Texture* texture) const {
  for (const auto& [key, cached] : textures_) {
    if (cached.get() == texture) return key;
  }
  return "";
}

// Needs a renderer: the callers get here only after testing renderer_.
RefPtr<Texture> TextureCache::addBlankTexture(std::string_view file, int width, int height,
                                              const ImageTrim& trim) {
  RefPtr<Texture> texture = renderer_->createBlankTexture(width, height);
  if (!texture) {
    Log::error("TextureCache: the renderer refused %.*s", int(file.size()), file.data());
    return nullptr;
  }
  // Sprites take their size from it before the pixels come.
  texture->setTrim(trim);
  textures_.emplace(std::string(file), texture);
  return texture;
}

RefPtr<Texture> TextureCache::addPlaceholder(std::string_view file,
                                             std::span<const uint8_t> bytes) {
  const ImageHeaderCheck header = checkImageHeader(bytes);
  const int width = header ? header.width : kPlaceholderSide;
  const int height = header ? header.height : kPlaceholderSide;
  if (checkOnly_ && renderer_) return addBlankTexture(file, width, height);
  RefPtr<Texture> texture = makeTexture(placeholderImage(width, height), file);
  if (texture) textures_.emplace(std::string(file), texture);
  return texture;
}

// The header is checked on the calling thread because the texture needs its size now; a bad header
// is therefore logged at once, not held for finishLoading.
RefPtr<Texture> TextureCache::startLoading(std::string_view file, std::vector<uint8_t> bytes) {
  const ImageHeaderCheck header = checkImageHeader(bytes);
  if (!header) {
    Log::error("Image %.*s refused: %s", int(file.size()), file.data(), header.problem);
    return addPlaceholder(file, bytes);
  }
  RefPtr<Texture> texture = addBlankTexture(file, header.width, header.height, header.trim);
  if (!texture) return nullptr;
  if (!decoder_) decoder_ = std::make_unique<ImageDecoder>();
  // The raw pointer adds no reference and is only compared later, never followed. This entry and
  // the submit below must stay together, or results would reach the wrong textures.
  pending_.push_back({nextId_, std::string(file), texture.get()});
  decoder_->submit(nextId_++, std::move(bytes), !checkOnly_);
  return texture;
}

RefPtr<Texture> TextureCache::addChecked(std::string_view file, const std::vector<uint8_t>& bytes) {
  std::string problem;
  if (!checkImageQuietly(bytes, ImageLimits{}, problem)) {
    Log::error("Image %.*s %s", int(file.size()), file.data(), problem.c_str());
    return addPlaceholder(file, bytes);
  }
  const ImageHeaderCheck header = checkImageHeader(bytes);
  return addBlankTexture(file, header.width, header.height, header.trim);
}

bool TextureCache::uploadNext(bool wait) {
  std::optional<ImageDecoder::Result> result = decoder_->take(wait);
  if (!result) return false;
  const Pending pending = std::move(pending_.front());
  pending_.pop_front();
  const RefPtr<Texture> cached = getTextureForKey(pending.key);
  // The texture was dropped or replaced meanwhile, so its result is discarded. Still true, since a
  // result was consumed and the callers' loops should go on.
  if (cached.get() != pending.texture) return true;
  // A picture only checked has no image: its blank texture stays as it is.
  if (!result->problem.empty()) {
    failures_.push_back("Image " + pending.key + " " + result->problem);
    if (!checkOnly_) {
      renderer_->adoptTexturePixels(*cached, placeholderImage(cached->width(), cached->height()));
    }
  } else if (result->image &&
             (!renderer_ || !renderer_->adoptTexturePixels(*cached, std::move(*result->image)))) {
    failures_.push_back("TextureCache: the renderer refused " + pending.key);
  }
  return true;
}

// The clock is read after each upload, so the last one may overrun: with a budget of 2 ms and
// uploads of 1.5 ms, two are done and it ends at 3 ms.
void TextureCache::uploadFinished(std::chrono::microseconds budget) {
  const auto end = std::chrono::steady_clock::now() + budget;
  while (!pending_.empty() && uploadNext(false) && std::chrono::steady_clock::now() < end) {
  }
}

void TextureCache::finishLoading() {
  while (!pending_.empty() && uploadNext(true)) {
  }
  // Entries remain only if the decoder gave no result even when waiting; left in place they would
  // keep isLoading() true.
  pending_.clear();
  for (const std::string& line : failures_) Log::error("%s", line.c_str());
  failures_.clear();
}

void TextureCache::removeUnusedTextures() {
  finishLoading();
  // A count of one is the map's own reference.
  std::erase_if(textures_, [](const auto& entry) { return entry.second->refCount() == 1; });
}

// Sprites holding a texture keep it, but the next addImage for that name makes a new one.
void TextureCache::removeAllTextures() {
  finishLoading();
  textures_.clear();
}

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
