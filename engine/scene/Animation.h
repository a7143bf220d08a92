#pragma once
// The frames of a flip-book animation: pictures shown one after another, each for the same delay.
// Played on a Sprite by the Animate action; one Animation can be shared by many of them.
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"

namespace engine {

class Animation : public Ref {
 public:
  // Frames from asset files through the texture cache. A file that cannot be loaded is left out
  // (the cache logs it); null when no frame loads at all.
  static RefPtr<Animation> createWithFiles(const std::vector<std::string>& files,
                                           float delayPerFrame, unsigned loops = 1);
  // Null when frames is empty or holds a null texture.
  static RefPtr<Animation> create(std::vector<RefPtr<Texture>> frames, float delayPerFrame,
                                  unsigned loops = 1);

  const std::vector<RefPtr<Texture>>& getFrames() const { return frames_; }
  // Times the frames run through in one play (at least 1).
  unsigned getLoops() const { return loops_; }
  double getDuration() const { return static_cast<double>(delay_) * frames_.size() * loops_; }
  // Whether the sprite gets its own picture back when the animation ends (off by default).
  void setRestoreOriginalFrame(bool restore) { restoreOriginal_ = restore; }
  bool getRestoreOriginalFrame() const { return restoreOriginal_; }

 private:
  Animation(std::vector<RefPtr<Texture>> frames, float delay, unsigned loops);

  std::vector<RefPtr<Texture>> frames_;
  float delay_;
  unsigned loops_;
  bool restoreOriginal_ = false;
};

}  // namespace engine
