/*
 * Plays one animation on a skeleton and draws the resulting pose as textured triangles. An update
 * advances the track's clock, poses the skeleton at the track's time and then tells the listener.
 * Drawing and the box queries only read the pose last applied, so code that changes the track must
 * also apply a pose, as setAnimation and clearTracks do at once.
 */
#include "engine/scene/SkeletonNode.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/SkeletonCache.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Scales a tint byte by a 0..1 factor, rounding to nearest: 0.5 of 255 gives 128. The clamp keeps
// a factor outside that range from overflowing the byte.
uint8_t channel(float unit, uint8_t tint) {
  return static_cast<uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * tint));
}

}  // namespace

RefPtr<SkeletonNode> SkeletonNode::createWithFiles(std::string_view jsonFile,
                                                   std::string_view atlasFile, float scale) {
  Runtime* runtime = Runtime::getInstance();
  RefPtr<SkeletonAsset> asset =
      SkeletonCache::shared().load(runtime->getFileUtils(), jsonFile, atlasFile, scale);
  if (!asset) return nullptr;
  // Looked up before the asset is moved away on the next line. A null page is passed on and does
  // not fail the creation.
  RefPtr<Texture> page = runtime->getTextureCache().addImage(asset->data().texturePage);
  return createWithAsset(std::move(asset), std::move(page));
}

RefPtr<SkeletonNode> SkeletonNode::createWithAsset(RefPtr<SkeletonAsset> asset,
                                                   RefPtr<Texture> page) {
  return engine::create<SkeletonNode>(std::move(asset), std::move(page));
}

bool SkeletonNode::init(RefPtr<SkeletonAsset> asset, RefPtr<Texture> page) {
  if (!asset || !Node::init()) return false;
  asset_ = std::move(asset);
  page_ = std::move(page);
  // The pose keeps a reference into the asset's data, so asset_ must be set first and not be
  // replaced while the pose lives. Being declared before pose_, it is also destroyed after it.
  pose_ = std::make_unique<SkeletonPose>(asset_->data());
  scheduleUpdate();
  return true;
}

bool SkeletonNode::setAnimation(int track, std::string_view name, bool loop) {
  if (track != 0) {
    Log::warning("skeleton %s: no track %d (only track 0); %s keeps playing",
                 asset_->file().c_str(), track, getCurrentAnimationName().c_str());
    return false;
  }
  const SkeletonAnimation* animation = asset_->data().findAnimation(name);
  if (!animation) {
    Log::warning("skeleton %s: no animation %.*s; %s keeps playing", asset_->file().c_str(),
                 static_cast<int>(name.size()), name.data(),
                 track_.animation() ? track_.animation()->name.c_str() : "the pose");
    return false;
  }
  track_.set(animation, loop);
  // Posed now and not at the next update, so that a draw or a box query in between already sees
  // the new animation's first moment.
  pose_->apply(animation, 0);
  return true;
}

void SkeletonNode::clearTracks() {
  track_.clear();
  pose_->apply(nullptr, 0);
}

std::string SkeletonNode::getCurrentAnimationName() const {
  return track_.animation() ? track_.animation()->name : std::string();
}

// NaN fails the comparison and becomes 0 as well.
void SkeletonNode::setTimeScale(float scale) { timeScale_ = scale > 0 ? scale : 0; }

void SkeletonNode::update(float dt) {
  const SkeletonAnimation* animation = track_.animation();
  if (!animation) return;
  const int completions = track_.advance(dt * timeScale_);
  // This has to come before the listener: one that calls setAnimation poses the skeleton itself,
  // and applying afterwards would put the old animation's pose back.
  pose_->apply(animation, track_.poseTime());
  if (completions == 0 || !completeListener_) return;
  // The listener may start another animation or remove this node from its parent.
  const RefPtr<SkeletonNode> keepAlive(this);
  // A copy, because the listener may call setCompleteListener and so replace the very function
  // that is running.
  const CompleteListener listener = completeListener_;
  listener(0, animation->name);
}

Rect SkeletonNode::getSkeletonBounds() const {
  const SkeletonBox box = pose_->bounds();
  if (box.empty) return {};
  return {box.minX, box.minY, box.maxX - box.minX, box.maxY - box.minY};
}

Rect SkeletonNode::getBoundingBox() const {
  const SkeletonBox box = pose_->bounds();
  const AffineTransform toParent = getNodeToParentTransform();
  if (box.empty) return {toParent.apply(Vec2()), Size()};
  return toParent.apply(Rect(box.minX, box.minY, box.maxX - box.minX, box.maxY - box.minY));
}

void SkeletonNode::draw(Renderer& renderer, const AffineTransform& world, const Color4B& color) {
  if (!page_) return;
  // Clearing keeps the capacity, so later frames can reuse the memory.
  vertices_.clear();
  indices_.clear();
  const SkeletonData& data = asset_->data();
  std::array<float, 8> c;
  for (size_t i = 0; i < data.slots.size(); ++i) {
    const SlotPose& slot = pose_->slots()[i];
    // A true result from corners() also proves that slot.attachment is a valid index, which the
    // lookup below relies on.
    if (slot.color.a <= 0 || !pose_->corners(i, c)) continue;
    const RegionAttachment& region =
        data.slots[i].attachments[static_cast<size_t>(slot.attachment)];
    const Color4B tint{channel(slot.color.r, color.r), channel(slot.color.g, color.g),
                       channel(slot.color.b, color.b), channel(slot.color.a, color.a)};
    // A slot that is barely visible can still round to nothing: 0.001 of 255 gives 0.
    if (tint.a == 0) continue;
    // Corners run bottom left, bottom right, top right, top left; page rows run top down.
    const Vec2 uv[4] = {{region.u0, region.v1},
                        {region.u1, region.v1},
                        {region.u1, region.v0},
                        {region.u0, region.v0}};
    // Counted from the vertices and not from i, since skipped slots add none. The second slot
    // drawn starts at 4 and gets the triangles 4, 5, 6 and 4, 6, 7.
    const int first = static_cast<int>(vertices_.size());
    for (size_t k = 0; k < 4; ++k) {
      vertices_.push_back({world.apply({c[k * 2], c[k * 2 + 1]}), tint, uv[k]});
    }
    indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  }
  if (!indices_.empty()) {
    renderer.drawTriangles(page_.get(), vertices_, indices_, BlendMode::Normal);
  }
}

}  // namespace engine
