#pragma once
// The element of the scene graph. A node has a transform (position, anchor, scale, rotation),
// colour and opacity that cascade to its children, and children ordered by local z then by
// arrival. Global z draws a node above every node of lower global z, wherever it is in the tree.
//
// Ownership: a parent owns its children (RefPtr); screens keep plain pointers to their nodes.
// Time: a node's actions and timers run only while it is in the running scene: they are paused
// when it leaves the tree (onExit), resumed when it enters again, and dropped when it is destroyed,
// so no call-back ever reaches a freed node. Listeners attached to it are removed then too.
// Running actions and timers do not keep a node alive: a node taken out of the tree and let go
// is freed with them.
//
// Geometry: the anchor point is a fraction of the content size (0,0 bottom left). Rotation is in
// degrees, clockwise. getBoundingBox() is the content rectangle after the node's own transform,
// in its parent's space.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/base/SmallObjectPool.h"
#include "engine/base/Vec2.h"
#include "engine/core/Scheduler.h"

namespace engine {

class Action;
class EventDispatcher;
class Renderer;
class Scene;

inline constexpr int kInvalidTag = -1;

class Node : public Ref {
 public:
  static RefPtr<Node> create();
  // From the small-object pool, so that the nodes of a screen sit together for the frame's walk.
  static void* operator new(size_t size) { return allocatePooled(size); }
  static void operator delete(void* block, size_t size) { deallocatePooled(block, size); }
  Node();
  ~Node() override;

  // The creation hook; subclasses override it (and call the base) and return false on failure.
  virtual bool init() { return true; }
  // The class name for logs and tree dumps.
  virtual std::string className() const { return "Node"; }

  // --- Children ---------------------------------------------------------------------------
  // Keeps the child's own local z.
  void addChild(RefPtr<Node> child);
  void addChild(RefPtr<Node> child, int localZOrder);
  void addChild(RefPtr<Node> child, int localZOrder, int tag);
  void addChild(RefPtr<Node> child, int localZOrder, std::string_view name);
  void removeFromParent();
  void removeChild(Node* child);
  void removeChildByTag(int tag);
  void removeAllChildren();
  // First child with the tag / name, or null.
  Node* getChildByTag(int tag) const;
  Node* getChildByName(std::string_view name) const;
  // Drawing order: by local z, then by arrival.
  const std::vector<RefPtr<Node>>& getChildren() const { return children_; }
  size_t getChildrenCount() const { return children_.size(); }
  Node* getParent() const { return parent_; }
  // The scene at the root of this node's tree, or null.
  Scene* getScene() const;

  // --- Identity ---------------------------------------------------------------------------
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  const std::string& getName() const;
  void setName(std::string_view name);

  // --- Transform --------------------------------------------------------------------------
  const Vec2& getPosition() const { return position_; }
  void setPosition(const Vec2& position) { position_ = position, transformDirty_ = true; }
  void setPosition(float x, float y) { position_ = {x, y}, transformDirty_ = true; }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  const Vec2& getAnchorPoint() const { return anchor_; }
  void setAnchorPoint(const Vec2& anchor) { anchor_ = anchor, transformDirty_ = true; }
  Vec2 getAnchorPointInPoints() const;
  // When set, position names the bottom-left corner instead of the anchor (layers and scenes).
  void setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore, transformDirty_ = true;
  }
  // Uniform scale: getScale() is scale x when the axes differ.
  void setScale(float scale) { scaleX_ = scaleY_ = scale, transformDirty_ = true; }
  void setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX, scaleY_ = scaleY, transformDirty_ = true;
  }
  float getScale() const { return scaleX_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  // Degrees, clockwise.
  void setRotation(float degrees) { rotationX_ = rotationY_ = degrees, transformDirty_ = true; }
  // Rotation x when the axes differ.
  float getRotation() const { return rotationX_; }
  // The axes turned apart: rotation x turns the node's y axis, rotation y its x axis, so equal
  // angles are a plain rotation and (0, 180) mirrors the node through a flat turn.
  void setRotationX(float degrees) { rotationX_ = degrees, transformDirty_ = true; }
  void setRotationY(float degrees) { rotationY_ = degrees, transformDirty_ = true; }
  float getRotationX() const { return rotationX_; }
  float getRotationY() const { return rotationY_; }
  const Size& getContentSize() const { return contentSize_; }
  virtual void setContentSize(const Size& size) { contentSize_ = size, transformDirty_ = true; }

  // Inline: every visited node asks for it every frame.
  const AffineTransform& getNodeToParentTransform() const {
    if (transformDirty_) updateNodeToParentTransform();
    return localTransform_;
  }
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const;
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  // Virtual: nodes whose content is not their content size (skeletons) report their own box.
  virtual Rect getBoundingBox() const;

  // --- Looks ------------------------------------------------------------------------------
  uint8_t getOpacity() const { return opacity_; }
  void setOpacity(uint8_t opacity) { opacity_ = opacity; }
  // Own opacity times every ancestor's.
  uint8_t getDisplayedOpacity() const;
  const Color3B& getColor() const { return color_; }
  void setColor(const Color3B& color) { color_ = color; }
  Color3B getDisplayedColor() const;
  bool isVisible() const { return visible_; }
  void setVisible(bool visible) { visible_ = visible; }
  int getLocalZOrder() const { return localZ_; }
  // Re-sorts the node among its siblings (it becomes the last of its new z).
  void setLocalZOrder(int z);
  float getGlobalZOrder() const { return globalZ_; }
  void setGlobalZOrder(float z) { globalZ_ = z; }

  // --- Lifecycle --------------------------------------------------------------------------
  bool isRunning() const { return running_; }
  // Called when the node's tree becomes (or stops being) the running scene; recursive.
  // Overrides must call the base.
  virtual void onEnter();
  virtual void onExit();
  // Pauses this node's actions, timers and listeners (not its children's).
  void pause();
  void resume();
  bool isPaused() const { return paused_; }

  // --- Actions ----------------------------------------------------------------------------
  // Starts action on this node; an action runs on one node at a time. Returns the action.
  Action* runAction(RefPtr<Action> action);
  void stopAllActions();
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  size_t getNumberOfRunningActions() const;

  // --- Timers -----------------------------------------------------------------------------
  using TimerCallback = std::function<void(float dt)>;
  // Fires after delay, then every interval (0: every frame), repeat + 1 times in all
  // (kRepeatForever: until unscheduled). Scheduling an existing key replaces that timer.
  void schedule(TimerCallback callback, float interval, unsigned repeat, float delay,
                std::string_view key);
  void schedule(TimerCallback callback, float interval, std::string_view key);
  // Every frame.
  void schedule(TimerCallback callback, std::string_view key);
  void scheduleOnce(TimerCallback callback, float delay, std::string_view key);
  void unschedule(std::string_view key);
  bool isScheduled(std::string_view key) const;
  void unscheduleAllCallbacks();
  // Calls update(dt) every frame.
  void scheduleUpdate();
  void unscheduleUpdate();
  virtual void update(float dt) {}

  // --- Drawing ----------------------------------------------------------------------------
  // Walks children in drawing order (negative local z below this node, the rest above) and
  // submits draw commands. parentWorld/parentColor: the transform, tint and opacity that the
  // parent passes down.
  virtual void visit(Renderer& renderer, const AffineTransform& parentWorld,
                     Color4B parentColor = Color4B::WHITE);
  // Draws this node's own content. world: node to scene; color: cascaded tint and opacity.
  virtual void draw(Renderer& renderer, const AffineTransform& world, const Color4B& color) {}

  // The dispatcher of the current director (listeners), or null without one.
  EventDispatcher* getEventDispatcher() const;

 private:
  // Computes localTransform_ from the values it depends on and marks it clean.
  void updateNodeToParentTransform() const;
  // visit() past the node's own transform and colour: the children below it, its own content,
  // the children above. Out of line, so that leaves do not pay for its registers.
  [[gnu::noinline]] void visitWithChildren(Renderer& renderer, const AffineTransform& world,
                                           Color4B color);
  void insertChild(RefPtr<Node> child, int localZOrder);
  void detachChild(size_t index);
  // The node's own actions and timers; listeners are checked by the dispatcher itself.
  void pauseOwn();
  void resumeOwn();
  // Outside the running scene or paused: new actions and timers start paused.
  bool isWaiting() const;

  // Hot: what the frame's action steps and visit read and write, first and together, so that a
  // node's walk touches two cache lines (with the reference count in front of them).
  bool visible_ = true;
  bool running_ = false;
  bool paused_ = false;
  bool ignoreAnchor_ = false;
  mutable bool transformDirty_ = true;
  // Side by side in the order of a Color4B, so that the visit reads them as one.
  Color3B color_ = Color3B::WHITE;
  uint8_t opacity_ = 255;
  Vec2 position_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotationX_ = 0, rotationY_ = 0;
  Vec2 anchor_;
  Size contentSize_;
  // The node-to-parent transform, computed again only after one of the values above changed.
  mutable AffineTransform localTransform_;
  int localZ_ = 0;
  float globalZ_ = 0;
  std::vector<RefPtr<Node>> children_;

  // Cold: the tree's bookkeeping and what only look-ups read.
  Node* parent_ = nullptr;
  uint64_t arrival_ = 0;
  int tag_ = kInvalidTag;
  bool hasSchedules_ = false;  // skips the scheduler look-ups for nodes that never used it
  bool hasActions_ = false;
  bool hasListeners_ = false;
  // Kept out of the node, made when a name is first given: most nodes have none.
  std::unique_ptr<std::string> name_;

  friend class EventDispatcher;
};

}  // namespace engine
