#pragma once
// The title screen's loading cover: its background, turning rays, a pulsing title and the bar
// that fills from left to right. It only shows; the title screen drives the bar and removes the
// cover when the bar is full. A picture that cannot be loaded is left out, and the cover works
// without it.
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressBar.h"
#include "game/shell/DesignSpace.h"

namespace game {

class LoadingLayer : public engine::Layer {
 public:
  static engine::RefPtr<LoadingLayer> create(const DesignSpace& design);
  using engine::Layer::init;
  bool init(const DesignSpace& design);
  std::string className() const override { return "LoadingLayer"; }

  // At 0 % when created; null when its pictures are missing.
  engine::ProgressBar* bar() const { return bar_; }

 private:
  engine::ProgressBar* bar_ = nullptr;
};

}  // namespace game
