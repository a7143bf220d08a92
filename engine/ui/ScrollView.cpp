/*
 * Turns finger movement into a position for the inner container and clips drawing to the view.
 * Touches come from the view's own listener or from a button, and both go through interceptTouch,
 * which follows one touch id at a time. motion_ holds the offset, and syncContainer copies it to
 * the container after each drag step, frame and jump.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Create.h"
#include "engine/core/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/HitTest.h"

namespace engine {

RefPtr<ScrollView> ScrollView::create(const Size& viewSize) {
  return engine::create<ScrollView>(viewSize);
}

ScrollView::~ScrollView() = default;

bool ScrollView::init(const Size& viewSize) {
  RefPtr<Node> container = Node::create();
  if (!container) return false;
  // The child list owns the container. This pointer must be set before setContentSize, which
  // otherwise returns before it sets the range.
  container_ = container.get();
  addChild(std::move(container));
  setContentSize(viewSize);

  scheduleUpdate();
  return true;
}

bool ScrollView::wouldAct() const { return touchEnabled_ && isShownInTree(*this); }

bool ScrollView::touchBegan(const Touch& touch) {
  if (!touchEnabled_ || touchId_ >= 0 || !isShownInTree(*this) || !isInView(touch.getLocation()))
    return false;
  interceptTouch(TouchPhase::Began, touch, nullptr);
  return true;
}

void ScrollView::touchMoved(const Touch& touch) {
  interceptTouch(TouchPhase::Moved, touch, nullptr);
}

void ScrollView::touchEnded(const Touch& touch) {
  interceptTouch(TouchPhase::Ended, touch, nullptr);
}

void ScrollView::touchCancelled(const Touch& touch) {
  interceptTouch(TouchPhase::Cancelled, touch, nullptr);
}

void ScrollView::setContentSize(const Size& size) {
  Node::setContentSize(size);
  if (!container_) return;
  const Size& inner = container_->getContentSize();
  // The container only grows here: one 900 high stays 900 in a view of 400 and becomes 1000 in a
  // view of 1000.
  container_->setContentSize(
      {std::max(inner.width, size.width), std::max(inner.height, size.height)});
  updateRange();
  jumpToTop();
}

void ScrollView::setInnerContainerSize(const Size& size) {
  const Size& view = getContentSize();
  container_->setContentSize(
      {std::max(size.width, view.width), std::max(size.height, view.height)});
  updateRange();
  jumpToTop();
}

// A view 400 high on content 1000 high gives the range -600 to 0; content as high as the view
// gives 0 to 0.
void ScrollView::updateRange() {
  // The container's y: its top at the view's top (minimum) up to its bottom at the view's bottom.
  motion_.setRange(getContentSize().height - container_->getContentSize().height, 0);
}

void ScrollView::syncContainer() { container_->setPosition(0, motion_.offset()); }

void ScrollView::jumpToTop() {
  motion_.jumpTo(motion_.minimum());
  syncContainer();
}

float ScrollView::getScrolledPercentVertical() const {
  const float span = motion_.maximum() - motion_.minimum();
  // Content that just fits has no span to divide by. Otherwise, offset -450 in the range -600 to 0
  // gives 150 / 600 * 100 = 25, and -660, pulled past the top, gives -10.
  if (span <= 0) return 0;
  return (motion_.offset() - motion_.minimum()) / span * 100;
}

void ScrollView::setTouchEnabled(bool enabled) {
  touchEnabled_ = enabled;
  if (!enabled && touchId_ >= 0) {
    touchId_ = -1;
    motion_.endDrag();
  }
}

bool ScrollView::isInView(Vec2 worldPoint) const {
  return isShownInTree(*this) && containsWorldPoint(*this, worldPoint);
}

void ScrollView::interceptTouch(TouchPhase phase, const Touch& touch, Button* child) {
  const float y = touch.getLocation().y;
  if (phase == TouchPhase::Began) {
    if (!touchEnabled_ || touchId_ >= 0) return;
    touchId_ = touch.getId();
    startY_ = lastY_ = y;
    dragging_ = false;
    child_ = child;
    motion_.beginDrag();
    return;
  }
  if (touch.getId() != touchId_) return;
  if (phase == TouchPhase::Moved) {
    if (!dragging_ && std::abs(y - startY_) > kDragThreshold) {
      dragging_ = true;
      if (Button* button = child_.get()) button->cancelPress();
    }
    if (dragging_) {
      // On the first drag step lastY_ is still the starting height, so the threshold distance is
      // not lost: from 200, a move to 207 does nothing and one to 210 passes on all 10.
      motion_.dragBy(y - lastY_);
      lastY_ = y;
      syncContainer();
    }
    return;
  }
  // A cancelled touch ends like a lifted one, so content left past an end still springs back.
  touchId_ = -1;
  child_ = nullptr;
  motion_.endDrag();
}

void ScrollView::update(float dt) {
  motion_.advance(dt);
  syncContainer();
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentWorld,
                       Color4B parentColor) {
  // Leaving before pushClip keeps pushes and pops paired.
  if (!isVisible()) return;
  const AffineTransform world = AffineTransform::concat(getNodeToParentTransform(), parentWorld);
  const Size& size = getContentSize();
  renderer.pushClip(world.apply(Rect(0, 0, size.width, size.height)));
  Node::visit(renderer, parentWorld, parentColor);
  renderer.popClip();
}

}  // namespace engine
