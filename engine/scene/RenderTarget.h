#pragma once
// A texture that node trees can be drawn into, and saved as a PNG file (e.g. a downloaded poster
// kept for the next run).
//
//   auto target = RenderTarget::create(w, h);      // transparent
//   target->render(*node);                          // node drawn with its own transform
//   target->saveToFile("webPoster1.png");           // into the writable folder
//
// The target's pixel space is scene space: (0, 0) is its bottom-left corner. Drawing happens at
// once, through the director's renderer; without one (the backend shut down) every call is a log
// line and does nothing.
#include <future>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine {

class Node;
class Renderer;

class RenderTarget : public Ref {
 public:
  // Null with a log line without a renderer, for a size outside 1..8192, or when the renderer
  // refuses.
  static RefPtr<RenderTarget> create(int width, int height);

  int width() const { return texture_->width(); }
  int height() const { return texture_->height(); }
  Texture* getTexture() const { return texture_.get(); }

  // Fills the whole target with colour.
  void clear(Color4B color);
  // Draws node (and its children) over what the target holds.
  void render(Node& node);
  // The pixels, top row first; nullopt when the renderer cannot read them.
  std::optional<Image> readPixels() const;
  // Writes the pixels as a PNG into the writable folder under fileName, replacing an older file
  // only once the new one is complete. fileName must be a plain file name (no folders). False
  // with a log line on any failure; an older file is then kept.
  bool saveToFile(std::string_view fileName) const;
  // As saveToFile, with the PNG encoded and written on a thread of its own: deflating a poster
  // takes tens of milliseconds, several frames. The name and the pixels are checked and read now
  // (a failure there is ready at once); get() gives the outcome, waiting for the write if it is
  // not done, and so does the future's destructor. (In the web build, which has one thread, the
  // write is done before it returns.)
  std::future<bool> saveToFileInBackground(std::string_view fileName) const;

 private:
  struct Save {
    std::string path;
    Image pixels;
  };
  // The file's path and the pixels, or nullopt with a log line.
  std::optional<Save> prepareSave(std::string_view fileName) const;

  explicit RenderTarget(RefPtr<Texture> texture) : texture_(std::move(texture)) {}
  // The director's renderer, or null with a log line naming what could not be done.
  static Renderer* renderer(const char* what);

  RefPtr<Texture> texture_;
};

}  // namespace engine
