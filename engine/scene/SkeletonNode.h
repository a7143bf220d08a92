#pragma once
// A skeletal character in the scene: a skeleton (SkeletonAsset) posed by the animation playing on
// its track and drawn from its atlas page, all slots in one batch.
//
// The skeleton's origin is the node's origin (a number character stands on it); its content size
// stays zero, and getBoundingBox() is the box of the attachments shown in the current pose, so
// that touches on a character hit what is drawn. Tint and fade it with setColor/setOpacity.
//
// Playing: setAnimation(0, "3_flip", false) starts an animation from its beginning, replacing the
// one playing; the complete listener hears, once in each frame that reached one, the end of a cycle
// (loops) or the end (once), after the pose of that frame is applied. A played-once animation then
// holds its last pose. There is one track, 0; an unknown track or animation name is a log line and
// the current animation keeps playing.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/SkeletonAsset.h"
#include "engine/core/Node.h"
#include "engine/render/Texture.h"
#include "engine/render/Vertex.h"
#include "engine/scene/AnimationTrack.h"
#include "engine/scene/SkeletonPose.h"

namespace engine {

class SkeletonNode : public Node {
 public:
  // Asset names ("3_ani.json", "3_ani.atlas"); lengths are multiplied by scale. Null with a log
  // line when a file is missing or broken. A missing page picture is logged and the character draws
  // nothing, though its box still works.
  static RefPtr<SkeletonNode> createWithFiles(std::string_view jsonFile, std::string_view atlasFile,
                                              float scale = 1.0f);
  // page: the atlas page texture (null draws nothing).
  static RefPtr<SkeletonNode> createWithAsset(RefPtr<SkeletonAsset> asset, RefPtr<Texture> page);

  SkeletonNode() = default;
  bool init(RefPtr<SkeletonAsset> asset, RefPtr<Texture> page);
  std::string className() const override { return "SkeletonNode"; }

  // Returns false (with a log line) for an unknown track or name; nothing else changes then.
  bool setAnimation(int track, std::string_view name, bool loop);
  // Stops the animation and shows the setup pose.
  void clearTracks();
  // The animation on track 0, or "" when none plays.
  std::string getCurrentAnimationName() const;
  bool isCurrentAnimationLooping() const { return track_.isLooping(); }
  // A played-once animation that has reached its end.
  bool isCurrentAnimationFinished() const { return track_.isFinished(); }

  using CompleteListener = std::function<void(int track, const std::string& animation)>;
  void setCompleteListener(CompleteListener listener) { completeListener_ = std::move(listener); }
  // Speed of the animation clock (1: as authored). Negative values count as 0.
  void setTimeScale(float scale);
  float getTimeScale() const { return timeScale_; }

  const SkeletonAsset& getAsset() const { return *asset_; }
  // The skeleton's file, for logs and tree dumps.
  const std::string& getSkeletonFile() const { return asset_->file(); }
  // The box of the shown attachments in the parent's space; at the node's position when none.
  Rect getBoundingBox() const override;
  // The same box in the node's own space (skeleton space).
  Rect getSkeletonBounds() const;

  void update(float dt) override;
  void draw(Renderer& renderer, const AffineTransform& world, const Color4B& color) override;

 private:
  RefPtr<SkeletonAsset> asset_;
  RefPtr<Texture> page_;
  std::unique_ptr<SkeletonPose> pose_;
  AnimationTrack track_;
  CompleteListener completeListener_;
  float timeScale_ = 1;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine
