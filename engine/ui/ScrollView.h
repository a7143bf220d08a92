#pragma once
// A vertical scrolling list. The view shows a window of viewSize onto an inner container, which
// holds the content (add children to getInnerContainer()); drawing is clipped to the window.
//
// A finger dragging inside the view moves the content; when it lets go the content coasts and
// slows down, and content pulled or thrown past either end springs back (bounce), see
// ScrollMotion. The view starts showing the top of the content.
//
// Taps on buttons in the list still work: a Button inside the view hands its touch to the view
// as well, and once the finger has moved more than a few pixels vertically the view cancels the
// button's press and scrolls instead, so a drag never clicks.
//
// Placed by its bottom-left corner (anchor (0, 0)); the content size is the view size.
#include "engine/base/WeakPtr.h"
#include "engine/ui/ScrollMotion.h"
#include "engine/ui/TouchNode.h"

namespace engine {

class Button;
class Touch;

class ScrollView : public TouchNode {
 public:
  enum class TouchPhase { Began, Moved, Ended, Cancelled };

  // Vertical movement (pixels) after which a touch is a drag rather than a tap.
  static constexpr float kDragThreshold = 8;

  static RefPtr<ScrollView> create(const Size& viewSize);
  using Node::init;
  bool init(const Size& viewSize);
  ~ScrollView() override;
  std::string className() const override { return "ScrollView"; }

  Node* getInnerContainer() const { return container_; }
  // The content's size; never smaller than the view. Shows the top of the content.
  void setInnerContainerSize(const Size& size);
  // The view size (also the content size of this node).
  void setContentSize(const Size& size) override;

  void setBounceEnabled(bool bounce) { motion_.setBounce(bounce); }
  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchEnabled_; }

  void jumpToTop();
  // 0 at the top of the content, 100 at the bottom.
  float getScrolledPercentVertical() const;
  bool isScrolling() const { return motion_.isDragging() || motion_.isMoving(); }

  // worldPoint (scene space) lies inside the visible window.
  bool isInView(Vec2 worldPoint) const;

  // A button in the list reports its touch here; child is the button (null for the view's own).
  void interceptTouch(TouchPhase phase, const Touch& touch, Button* child);

  void update(float dt) override;
  void visit(Renderer& renderer, const AffineTransform& parentWorld, Color4B parentColor) override;

 private:
  bool wouldAct() const override;
  bool touchBegan(const Touch& touch) override;
  void touchMoved(const Touch& touch) override;
  void touchEnded(const Touch& touch) override;
  void touchCancelled(const Touch& touch) override;
  void updateRange();
  void syncContainer();

  Node* container_ = nullptr;
  ScrollMotion motion_;
  bool touchEnabled_ = true;
  // The touch being followed: its id, where it came down, whether it became a drag.
  int touchId_ = -1;
  float startY_ = 0, lastY_ = 0;
  bool dragging_ = false;
  WeakPtr<Button> child_;  // the button that reported the touch, until it ends
};

}  // namespace engine
