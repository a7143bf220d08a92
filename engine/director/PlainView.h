#pragma once
// A view that is only its frame: the size asked for and a title, with nothing behind it. The
// hosts draw through the renderer they give the director; the view tells the game its size.
#include <memory>
#include <string>

#include "engine/core/View.h"

namespace engine {

class PlainView : public View {
 public:
  explicit PlainView(ViewDesc desc) : desc_(std::move(desc)) {}

  // The factory a host installs with View::setFactory.
  static std::unique_ptr<View> make(const ViewDesc& desc);

  Size getFrameSize() const override { return desc_.frameSize; }
  const std::string& getTitle() const override { return desc_.title; }
  SurfaceAttributes getSurfaceAttributes() const override { return desc_.surface; }

 private:
  ViewDesc desc_;
};

}  // namespace engine
