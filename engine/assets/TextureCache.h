#pragma once
// Textures by name, so that every sprite of a picture shares one texture.
//
// Files are looked up through FileUtils (the repository's override folder first, then the
// generated assets), decoded to RGBA and handed to the renderer. Without a renderer the texture
// keeps its pixels in memory (ImageTexture), so sizes and layouts work in tests.
// A missing file or a renderer that refuses gives one log line and null. A file that cannot be
// decoded (bad data, a header beyond the limits) gives one log line and a placeholder texture
// (PlaceholderImage.h) of the picture's size, or kPlaceholderSide square when the header does
// not say: the screen is still built and plays, and the gap is plain to see.
//
// removeUnusedTextures() drops every texture only the cache still holds; the router calls it
// between screens.
//
// Background loading (a renderer is needed): while it is on, addImage(file) reads the file and
// its header, makes a texture of the picture's size at once and leaves the decoding to a worker
// thread; the pixels are uploaded later on the caller's thread, a few each frame
// (uploadFinished) or all at once (finishLoading, which waits for the worker). The director
// finishes before it draws any scene but the outgoing half of a fade, so a picture is never
// drawn before its pixels are in; the router loads the next screen this way during its fade.
// Decoding failures are logged by finishLoading, in the order the files were asked for.
//
// Check-only (a renderer is needed): pictures are decoded as ever, so a broken file gives the same
// log line at the same moment, but their pixels are dropped row by row as they come; the textures
// have the pictures' sizes and hold no pixels (the null renderer reads them as transparent). For a
// renderer that never draws nor reads its textures, as the null renderer of a headless run without
// screenshots: a screen's pictures are tens of megabytes.
#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine {

class FileUtils;
class ImageDecoder;
class Renderer;

class TextureCache {
 public:
  // files must outlive the cache (the Runtime owns both).
  explicit TextureCache(const FileUtils& files);
  ~TextureCache();

  // Not owned; null: textures in memory.
  void setRenderer(Renderer* renderer) { renderer_ = renderer; }

  // The texture of an asset file, loaded on first use.
  RefPtr<Texture> addImage(std::string_view file);
  // A texture from decoded pixels under key; an existing key returns the cached texture.
  RefPtr<Texture> addImage(const Image& image, std::string_view key);
  RefPtr<Texture> getTextureForKey(std::string_view key) const;
  // The key a texture is cached under, or "" when it is not in the cache.
  std::string getKeyForTexture(const Texture* texture) const;

  void removeUnusedTextures();
  void removeAllTextures();
  size_t getTextureCount() const { return textures_.size(); }

  void setBackgroundLoading(bool on) { background_ = on; }
  // Background loading on for the life of a scope (what a screen or a pop-up builds in it), and
  // as it was before once the scope ends.
  class BackgroundLoading {
   public:
    explicit BackgroundLoading(TextureCache& textures)
        : textures_(textures), was_(textures.background_) {
      textures_.background_ = true;
    }
    ~BackgroundLoading() { textures_.background_ = was_; }
    BackgroundLoading(const BackgroundLoading&) = delete;
    BackgroundLoading& operator=(const BackgroundLoading&) = delete;

   private:
    TextureCache& textures_;
    bool was_;
  };
  void setCheckOnly(bool on) { checkOnly_ = on; }
  // Pictures still to upload, or failures still to log.
  bool isLoading() const { return !pending_.empty() || !failures_.empty(); }
  // Uploads the pictures the worker has finished until budget is spent (at least one).
  void uploadFinished(std::chrono::microseconds budget);
  // Waits for every picture still being decoded and uploads it.
  void finishLoading();

 private:
  struct Pending {
    uint64_t id;
    std::string key;
    Texture* texture;  // the cached texture waiting for its pixels (gone: dropped by a purge)
  };
  RefPtr<Texture> makeTexture(const Image& image, std::string_view nameForLog);
  // A texture of that size, without pixels yet, in the cache under file, placed by trim (a picture
  // cut down to its visible part); null with a log line when the renderer refuses.
  RefPtr<Texture> addBlankTexture(std::string_view file, int width, int height,
                                  const ImageTrim& trim = {});
  // The placeholder in the cache under file (blank when only checking); null when the renderer
  // refuses.
  RefPtr<Texture> addPlaceholder(std::string_view file, std::span<const uint8_t> bytes);
  RefPtr<Texture> startLoading(std::string_view file, std::vector<uint8_t> bytes);
  RefPtr<Texture> addChecked(std::string_view file, const std::vector<uint8_t>& bytes);
  // Uploads the next pending picture; false when the worker has none ready (without wait).
  bool uploadNext(bool wait);

  const FileUtils& files_;
  Renderer* renderer_ = nullptr;
  std::map<std::string, RefPtr<Texture>, std::less<>> textures_;
  bool background_ = false;
  bool checkOnly_ = false;
  std::unique_ptr<ImageDecoder> decoder_;  // started with the first background load
  std::deque<Pending> pending_;            // in the order asked for, as the worker decodes
  std::vector<std::string> failures_;      // log lines held for finishLoading
  uint64_t nextId_ = 1;
};

}  // namespace engine
