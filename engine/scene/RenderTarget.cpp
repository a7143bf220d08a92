/*
 * Draws node trees into a texture through the Runtime's renderer and turns its pixels into PNG
 * files. Every operation that needs the renderer asks for it again instead of keeping it, so a
 * null one is noticed at the next call. Each drawing pass is opened and closed within one method.
 * Both ways of saving start with prepareSave on the calling thread; after it, only the path and
 * the copied pixels are needed.
 */
#include "engine/scene/RenderTarget.h"

#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/assets/ImageCodec.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

constexpr int kMaxSide = 8192;

bool isPlainFileName(std::string_view name) {
  // The length 3 is spelled out because a view made from the bare literal would stop at the \0 and
  // drop it from the refused set. "a/b.png" is refused, while "..png" passes.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

bool writePng(const std::string& path, const Image& pixels) {
  std::vector<uint8_t> png;
  // A failed encoding ends here, before the file at path is touched.
  return encodePng(pixels, png) && FileUtils::writeFileAtomically(path, png);
}

}  // namespace

Renderer* RenderTarget::renderer(const char* what) {
  Renderer* renderer = Runtime::getInstance()->getRenderer();
  if (!renderer) Log::error("RenderTarget: no renderer to %s", what);
  return renderer;
}

RefPtr<RenderTarget> RenderTarget::create(int width, int height) {
  Renderer* renderer = RenderTarget::renderer("make a target with");
  if (!renderer) return nullptr;
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
    Log::error("RenderTarget: refused size %dx%d", width, height);
    return nullptr;
  }
  RefPtr<Texture> texture = renderer->createRenderTarget(width, height);
  if (!texture) return nullptr;  // the renderer logged why
  return RefPtr<RenderTarget>(new RenderTarget(std::move(texture)));
}

void RenderTarget::clear(Color4B color) {
  Renderer* renderer = RenderTarget::renderer("clear a target with");
  if (!renderer) return;
  // Passing a colour fills the target as the pass opens, so an empty pass is enough; render()
  // passes nullopt instead to keep the old contents.
  renderer->beginRenderTarget(texture_.get(), color);
  renderer->endRenderTarget();
}

void RenderTarget::render(Node& node) {
  Renderer* renderer = RenderTarget::renderer("draw into a target with");
  if (!renderer) return;
  Runtime::getInstance()->getTextureCache().finishLoading();  // node's pictures must be in
  renderer->beginRenderTarget(texture_.get(), std::nullopt);
  // Identity replaces the transform of the node's parents: a position of (10, 20) is measured from
  // the target's corner, wherever the parent is.
  node.visit(*renderer, AffineTransform::identity());
  renderer->endRenderTarget();
}

std::optional<Image> RenderTarget::readPixels() const {
  Renderer* renderer = RenderTarget::renderer("read a target with");
  if (!renderer) return std::nullopt;
  return renderer->readPixels(texture_.get());
}

std::optional<RenderTarget::Save> RenderTarget::prepareSave(std::string_view fileName) const {
  if (!isPlainFileName(fileName)) {
    Log::error("RenderTarget: refused file name \"%.*s\" (a plain file name is needed)",
               static_cast<int>(fileName.size()), fileName.data());
    return std::nullopt;
  }
  const std::string folder = Runtime::getInstance()->getFileUtils().writablePath();
  if (folder.empty()) {
    Log::error("RenderTarget: no writable folder to save %.*s in",
               static_cast<int>(fileName.size()), fileName.data());
    return std::nullopt;
  }
  std::optional<Image> pixels = readPixels();
  if (!pixels) {
    Log::error("RenderTarget: cannot read the pixels to save %.*s",
               static_cast<int>(fileName.size()), fileName.data());
    return std::nullopt;
  }
  // The two are joined without a separator, so the folder must already end in one.
  return Save{folder + std::string(fileName), std::move(*pixels)};
}

bool RenderTarget::saveToFile(std::string_view fileName) const {
  const std::optional<Save> save = prepareSave(fileName);
  return save && writePng(save->path, save->pixels);
}

std::future<bool> RenderTarget::saveToFileInBackground(std::string_view fileName) const {
  std::optional<Save> save = prepareSave(fileName);
  if (!save) {
    // The value stays in the shared state after this promise is destroyed, so the caller's get()
    // returns false without waiting.
    std::promise<bool> failed;
    failed.set_value(false);
    return failed.get_future();
  }
#ifdef __EMSCRIPTEN__
  // The web build has one thread: the picture is written now, in this frame. (Deferred to the
  // first get(), it would never be written by an owner that drops the future unasked.)
  std::promise<bool> written;
  written.set_value(writePng(save->path, save->pixels));
  return written.get_future();
#else
  // The lambda owns the path and pixels, so the target may be redrawn or released during the
  // write.
  return std::async(std::launch::async,
                    [save = std::move(*save)] { return writePng(save.path, save.pixels); });
#endif
}

}  // namespace engine
