#pragma once
// What the renderers of a desktop window (GlRenderer, SdlRenderer) have beyond Renderer.
//
// A back buffer's content is undefined after the swap, so for readPixels(nullptr) each frame is
// read back just before it is presented (about a millisecond at 1024x768; drawing through an
// intermediate texture instead costs llvmpipe several times the frame). Programs that take no
// screenshots switch that off with setKeepFrames(false), and programs that know which frames
// they read keep only those.
//
// Off-screen GL (Mesa) rasterises lazily: a presented frame is only queued, and undrawn frames
// pile up until a read-back pays for all of them at once, holding their memory meanwhile. With
// finishFrames every frame drawn is finished (glFinish) before present returns. Screen frames
// that nobody looks at can skip GL altogether (setDrawScreen(false)): their batches are built as
// always and then dropped, as on the null renderer; render targets are still drawn, since their
// pixels outlive the frame.
//
// A frame the same as the one on the screen is left out (Renderer) only while the screen shows
// it: not after a frame that was not drawn, and not when a frame is to be kept and the last one
// was not.
#include <optional>
#include <string>

#include "engine/base/Size.h"
#include "engine/render/Renderer.h"

namespace engine {

class WindowRenderer : public Renderer {
 public:
  // Keep a copy of every presented frame for readPixels(nullptr) (screenshots); on at first.
  void setKeepFrames(bool keep);
  // Whether screen frames are drawn at all; on at first. A kept frame is always drawn.
  void setDrawScreen(bool draw) { drawScreen_ = draw; }

  // The driver in use: "gl" or "gles" for GlRenderer, SDL's driver name for SdlRenderer.
  virtual const std::string& driverName() const = 0;
  // The drawable size in pixels (high-DPI windows: larger than the window's size in points).
  virtual Size outputSize() const = 0;

 protected:
  bool keepsFrames() const { return keepFrames_; }
  bool drawsScreen() const { return drawScreen_ || keepFrames_; }
  // present() says whether its frame reached the screen.
  void setScreenShown(bool shown) { screenShown_ = shown; }
  bool showsLastFrame() const override { return screenShown_ && (!keepFrames_ || lastFrame_); }
  Size screenPixels() const override { return outputSize(); }
  // readPixels(nullptr): the last kept frame, or nothing with a log line.
  std::optional<Image> keptFrame() const;
  void setKeptFrame(std::optional<Image> frame) { lastFrame_ = std::move(frame); }

 private:
  bool keepFrames_ = true;
  bool drawScreen_ = true;
  bool screenShown_ = false;
  std::optional<Image> lastFrame_;
};

}  // namespace engine
