#pragma once
// The headless view: a frame of the size asked for, with no window behind it.
#include <memory>
#include <string>

#include "engine/core/View.h"

namespace engine {

class HeadlessView : public View {
 public:
  explicit HeadlessView(ViewDesc desc) : desc_(std::move(desc)) {}

  // The factory the headless backend installs with View::setFactory.
  static std::unique_ptr<View> make(const ViewDesc& desc);

  Size getFrameSize() const override { return desc_.frameSize; }
  const std::string& getTitle() const override { return desc_.title; }
  SurfaceAttributes getSurfaceAttributes() const override { return desc_.surface; }

 private:
  ViewDesc desc_;
};

}  // namespace engine
