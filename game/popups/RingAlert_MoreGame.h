#pragma once
// The more-games pop-up. Until the promotion feed delivers its list, this pop-up has nothing to
// show: it logs that, closes at the next frame and gives input back to the screen underneath
// (RingIndex 20), as every closing pop-up does.
#include "engine/scene/Layer.h"

namespace game {

class RingAlert_MoreGame : public engine::Layer {
 public:
  static engine::RefPtr<RingAlert_MoreGame> create();
  bool init() override;
  std::string className() const override { return "RingAlert_MoreGame"; }

 private:
  void close();
};

}  // namespace game
