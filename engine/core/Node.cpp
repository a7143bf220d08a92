#include "engine/core/Node.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/base/Angle.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/core/Action.h"
#include "engine/core/ActionManager.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Arrival numbers are global so that re-parented and re-sorted nodes keep a total order.
uint64_t nextArrival = 0;

uint8_t multiply(uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); }

Color3B multiply(Color3B a, Color3B b) {
  return {multiply(a.r, b.r), multiply(a.g, b.g), multiply(a.b, b.b)};
}

// Opaque white, which changes nothing it multiplies. One comparison of the four bytes as a word:
// the member-wise == tests them one by one, in every visit.
// (memcpy, which compilers turn into one load, for libc++ 13's missing std::bit_cast.)
bool isOpaqueWhite(Color4B color) {
  static_assert(sizeof(Color4B) == sizeof(uint32_t));
  uint32_t word;
  std::memcpy(&word, &color, sizeof word);
  return word == UINT32_MAX;
}

// Out of line: most nodes get plain white from their parent and skip it.
[[gnu::noinline]] Color4B multiply(Color4B a, Color4B b) {
  return {multiply(a.r, b.r), multiply(a.g, b.g), multiply(a.b, b.b), multiply(a.a, b.a)};
}

constexpr size_t kVisitAhead = 4;

// The first lines of a node, where the fields of the frame's walk are.
void prefetch(const Node* node) {
  const char* at = reinterpret_cast<const char*>(node);
  for (int line = 0; line < 4; ++line) __builtin_prefetch(at + line * 64);
}

}  // namespace

RefPtr<Node> Node::create() { return engine::create<Node>(); }

Node::Node() = default;

Node::~Node() {
  for (const auto& child : children_) child->parent_ = nullptr;
  // A runtime reset in tests may have gone first; then there is nothing left to unhook from.
  Runtime* runtime = Runtime::peekInstance();
  if (!runtime) return;
  if (hasActions_) runtime->getActionManager().removeAllActionsFromTarget(this);
  if (hasSchedules_) runtime->getScheduler().unscheduleAllForTarget(this);
  if (hasListeners_) runtime->getEventDispatcher().removeEventListenersForTarget(this);
}

// --- Children -----------------------------------------------------------------------------

void Node::addChild(RefPtr<Node> child) {
  const int z = child ? child->localZ_ : 0;
  addChild(std::move(child), z);
}

void Node::addChild(RefPtr<Node> child, int localZOrder) {
  if (!child) {
    Log::error("%s: addChild with no child", className().c_str());
    return;
  }
  if (child->parent_ || child.get() == this) {
    Log::error("%s: child %s already has a parent", className().c_str(),
               child->className().c_str());
    return;
  }
  Node* added = child.get();
  insertChild(std::move(child), localZOrder);
  added->parent_ = this;
  if (running_) added->onEnter();
}

void Node::addChild(RefPtr<Node> child, int localZOrder, int tag) {
  if (child) child->setTag(tag);
  addChild(std::move(child), localZOrder);
}

void Node::addChild(RefPtr<Node> child, int localZOrder, std::string_view name) {
  if (child) child->setName(name);
  addChild(std::move(child), localZOrder);
}

void Node::insertChild(RefPtr<Node> child, int localZOrder) {
  child->localZ_ = localZOrder;
  child->arrival_ = ++nextArrival;
  const auto at = std::upper_bound(children_.begin(), children_.end(), localZOrder,
                                   [](int z, const RefPtr<Node>& n) { return z < n->localZ_; });
  children_.insert(at, std::move(child));
}

void Node::removeFromParent() {
  if (parent_) parent_->removeChild(this);
}

void Node::removeChild(Node* child) {
  const auto it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) detachChild(static_cast<size_t>(it - children_.begin()));
}

void Node::detachChild(size_t index) {
  const RefPtr<Node> child = children_[index];
  if (child->running_) child->onExit();
  // onExit handlers may have changed the children.
  const auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  children_.erase(it);
  child->parent_ = nullptr;
}

void Node::removeChildByTag(int tag) {
  if (Node* child = getChildByTag(tag)) removeChild(child);
}

void Node::removeAllChildren() {
  const std::vector<RefPtr<Node>> children = std::move(children_);
  children_.clear();
  for (const auto& child : children) {
    if (child->running_) child->onExit();
    child->parent_ = nullptr;
  }
}

Node* Node::getChildByTag(int tag) const {
  const auto it = std::find_if(children_.begin(), children_.end(),
                               [tag](const auto& c) { return c->tag_ == tag; });
  return it == children_.end() ? nullptr : it->get();
}

Node* Node::getChildByName(std::string_view name) const {
  const auto it = std::find_if(children_.begin(), children_.end(),
                               [name](const auto& c) { return c->getName() == name; });
  return it == children_.end() ? nullptr : it->get();
}

const std::string& Node::getName() const {
  static const std::string none;
  return name_ ? *name_ : none;
}

void Node::setName(std::string_view name) {
  if (name_) {
    *name_ = name;
  } else if (!name.empty()) {
    name_ = std::make_unique<std::string>(name);
  }
}

Scene* Node::getScene() const {
  const Node* root = this;
  while (root->parent_) root = root->parent_;
  return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

void Node::setLocalZOrder(int z) {
  if (!parent_) {
    localZ_ = z;
    return;
  }
  auto& siblings = parent_->children_;
  const auto it = std::find(siblings.begin(), siblings.end(), this);
  RefPtr<Node> self = std::move(*it);
  siblings.erase(it);
  parent_->insertChild(std::move(self), z);
}

// --- Transform ----------------------------------------------------------------------------

Vec2 Node::getAnchorPointInPoints() const {
  return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}

void Node::updateNodeToParentTransform() const {
  // Clockwise rotation in a y-up space, after the per-axis scale, around the anchor. The image
  // of the x axis turns by rotation y, that of the y axis by rotation x. Computed into locals and
  // stored once: every moving node pays this in every frame.
  float a = scaleX_, b = 0, c = 0, d = scaleY_;
  if (rotationX_ != 0 || rotationY_ != 0) {  // most nodes never turn: spare them the trigonometry
    const SinCos xAxis = sinCosDegrees(rotationY_);
    // A plain rotation (both axes alike) needs one sine and cosine, not two.
    const SinCos yAxis = rotationX_ == rotationY_ ? xAxis : sinCosDegrees(rotationX_);
    a = xAxis.cos * scaleX_;
    b = -xAxis.sin * scaleX_;
    c = yAxis.sin * scaleY_;
    d = yAxis.cos * scaleY_;
  }
  const float anchorX = anchor_.x * contentSize_.width, anchorY = anchor_.y * contentSize_.height;
  float originX = position_.x, originY = position_.y;
  if (ignoreAnchor_) originX += anchorX, originY += anchorY;
  localTransform_ = {
      a, b, c, d, originX - (a * anchorX + c * anchorY), originY - (b * anchorX + d * anchorY)};
  transformDirty_ = false;
}

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = getNodeToParentTransform();
  for (const Node* p = parent_; p; p = p->parent_) {
    t = AffineTransform::concat(t, p->getNodeToParentTransform());
  }
  return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().invert(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
  return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
  return getNodeToWorldTransform().apply(nodePoint);
}

Rect Node::getBoundingBox() const {
  return getNodeToParentTransform().apply(Rect({0, 0}, contentSize_));
}

// --- Looks --------------------------------------------------------------------------------

uint8_t Node::getDisplayedOpacity() const {
  return parent_ ? multiply(opacity_, parent_->getDisplayedOpacity()) : opacity_;
}

Color3B Node::getDisplayedColor() const {
  return parent_ ? multiply(color_, parent_->getDisplayedColor()) : color_;
}

// --- Lifecycle ----------------------------------------------------------------------------

void Node::onEnter() {
  running_ = true;
  if (!paused_) resumeOwn();
  // A copy: onEnter handlers may add or remove children.
  const std::vector<RefPtr<Node>> children = children_;
  for (const auto& child : children) {
    if (!running_) break;  // a child's onEnter took this node out again
    if (child->parent_ == this && !child->running_) child->onEnter();
  }
}

void Node::onExit() {
  const std::vector<RefPtr<Node>> children = children_;
  for (const auto& child : children) {
    if (child->parent_ == this && child->running_) child->onExit();
  }
  running_ = false;
  pauseOwn();
}

void Node::pause() {
  paused_ = true;
  pauseOwn();
}

void Node::resume() {
  paused_ = false;
  if (running_) resumeOwn();
}

void Node::pauseOwn() {
  Runtime* runtime = Runtime::peekInstance();
  if (!runtime || (!hasActions_ && !hasSchedules_)) return;
  if (hasActions_) runtime->getActionManager().pauseTarget(this);
  if (hasSchedules_) runtime->getScheduler().pauseTarget(this);
}

void Node::resumeOwn() {
  Runtime* runtime = Runtime::peekInstance();
  if (!runtime || (!hasActions_ && !hasSchedules_)) return;
  if (hasActions_) runtime->getActionManager().resumeTarget(this);
  if (hasSchedules_) runtime->getScheduler().resumeTarget(this);
}

bool Node::isWaiting() const { return !running_ || paused_; }

// --- Actions ------------------------------------------------------------------------------

Action* Node::runAction(RefPtr<Action> action) {
  if (!action) {
    Log::error("%s: runAction with no action", className().c_str());
    return nullptr;
  }
  Action* started = action.get();
  hasActions_ = true;
  Runtime::getInstance()->getActionManager().addAction(std::move(action), this, isWaiting());
  return started;
}

void Node::stopAllActions() {
  if (hasActions_) Runtime::getInstance()->getActionManager().removeAllActionsFromTarget(this);
}

void Node::stopActionByTag(int tag) {
  if (hasActions_) Runtime::getInstance()->getActionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
  if (!hasActions_) return nullptr;
  return Runtime::getInstance()->getActionManager().getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
  if (!hasActions_) return 0;
  return Runtime::getInstance()->getActionManager().getNumberOfRunningActionsInTarget(this);
}

// --- Timers -------------------------------------------------------------------------------

void Node::schedule(TimerCallback callback, float interval, unsigned repeat, float delay,
                    std::string_view key) {
  hasSchedules_ = true;
  Runtime::getInstance()->getScheduler().schedule(std::move(callback), this, interval, repeat,
                                                  delay, isWaiting(), key);
}

void Node::schedule(TimerCallback callback, float interval, std::string_view key) {
  schedule(std::move(callback), interval, kRepeatForever, 0, key);
}

void Node::schedule(TimerCallback callback, std::string_view key) {
  schedule(std::move(callback), 0, kRepeatForever, 0, key);
}

void Node::scheduleOnce(TimerCallback callback, float delay, std::string_view key) {
  schedule(std::move(callback), 0, 0, delay, key);
}

void Node::unschedule(std::string_view key) {
  if (hasSchedules_) Runtime::getInstance()->getScheduler().unschedule(key, this);
}

bool Node::isScheduled(std::string_view key) const {
  return hasSchedules_ && Runtime::getInstance()->getScheduler().isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
  if (hasSchedules_) Runtime::getInstance()->getScheduler().unscheduleAllForTarget(this);
}

void Node::scheduleUpdate() {
  hasSchedules_ = true;
  Runtime::getInstance()->getScheduler().scheduleUpdate([this](float dt) { update(dt); }, this, 0,
                                                        isWaiting());
}

void Node::unscheduleUpdate() {
  if (hasSchedules_) Runtime::getInstance()->getScheduler().unscheduleUpdate(this);
}

// --- Drawing ------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentWorld, Color4B parentColor) {
  if (!visible_) return;
  const AffineTransform world = AffineTransform::concat(getNodeToParentTransform(), parentWorld);
  // Most parents pass plain white and full opacity down, which change nothing.
  const Color4B own(color_, opacity_);
  const Color4B color = isOpaqueWhite(parentColor) ? own : multiply(own, parentColor);
  // Most visited nodes are leaves (the sprites of a screen): they skip the walk, whose loops
  // would make every one of them pay for saving and restoring registers.
  if (!children_.empty()) {
    visitWithChildren(renderer, world, color);
    return;
  }
  renderer.setGlobalZ(globalZ_);
  draw(renderer, world, color);
}

void Node::visitWithChildren(Renderer& renderer, const AffineTransform& world, Color4B color) {
  size_t i = 0;
  for (; i < children_.size() && children_[i]->localZ_ < 0; ++i) {
    children_[i]->visit(renderer, world, color);
  }
  renderer.setGlobalZ(globalZ_);
  draw(renderer, world, color);
  for (; i < children_.size(); ++i) {
    // A screen of many children waits on memory for each: ask for the ones a few ahead early.
    if (i + kVisitAhead < children_.size()) prefetch(children_[i + kVisitAhead].get());
    children_[i]->visit(renderer, world, color);
  }
}

EventDispatcher* Node::getEventDispatcher() const {
  return &Runtime::getInstance()->getEventDispatcher();
}

}  // namespace engine
