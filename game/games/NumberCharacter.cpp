/*
 * Loads the skeleton of a number, hangs it in a parent node and plays its animations, with a
 * second skeleton for the 1 of the 10. The parent owns the skeletons; the object keeps plain
 * pointers, so its copies drive the same nodes and must not outlive them.
 */
#include "game/games/NumberCharacter.h"

#include "engine/scene/SkeletonNode.h"

namespace game {

std::string NumberCharacter::animationName(int number, std::string_view action) {
  return std::to_string(number) + "_" + std::string(action);
}

engine::RefPtr<engine::SkeletonNode> NumberCharacter::loadSkeleton(int number) {
  const std::string stem = std::to_string(number) + "_ani";
  engine::RefPtr<engine::SkeletonNode> skeleton =
      engine::SkeletonNode::createWithFiles(stem + ".json", stem + ".atlas", 1.0f);
  if (skeleton) skeleton->setTag(number);
  return skeleton;
}

NumberCharacter::NumberCharacter(int number, engine::Node& parent, int depth) : number_(number) {
  engine::RefPtr<engine::SkeletonNode> skeleton = loadSkeleton(number);
  if (!skeleton) return;
  body_ = skeleton.get();
  parent.addChild(std::move(skeleton), depth);
}

bool NumberCharacter::addOne(engine::Node& parent, engine::Vec2 position, float scale) {
  engine::RefPtr<engine::SkeletonNode> skeleton = loadSkeleton(1);
  if (!skeleton) return false;
  skeleton->setPosition(position);
  skeleton->setScale(scale);
  one_ = skeleton.get();
  parent.addChild(std::move(skeleton));
  return true;
}

// Needs a loaded body. If the 1 is the body's child, its box is in the body's space and is
// transformed before merging; a 1 beside the body already shares the parent's space.
engine::Rect NumberCharacter::touchBox() const {
  const engine::Rect box = body_->getBoundingBox();
  if (!one_) return box;
  if (one_->getParent() == body_) {
    return box.merge(body_->getNodeToParentTransform().apply(one_->getBoundingBox()));
  }
  return box.merge(one_->getBoundingBox());
}

void NumberCharacter::play(std::string_view action, bool loop) const {
  if (body_) body_->setAnimation(0, animationName(number_, action), loop);
  if (one_) one_->setAnimation(0, animationName(1, action), loop);
}

}  // namespace game
