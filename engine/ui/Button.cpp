/*
 * Turns one finger's touch into a press, a zoom and perhaps a click. touchBegan claims the touch,
 * touchMoved keeps the pressed look in step with the finger, and touchEnded decides on the click.
 * Each step is also passed to the nearest enclosing ScrollView, which can end the press through
 * cancelPress. Looks change in setPressed and showPicture, which work on up to three child
 * pictures laid over each other.
 */
#include "engine/ui/Button.h"

#include "engine/actions/ScaleTo.h"
#include "engine/base/Create.h"
#include "engine/core/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/ScrollView.h"

namespace engine {

namespace {

constexpr double kZoomSeconds = 0.05;
// Marks the button's own zoom, so that stopping it leaves a picture's other actions running.
constexpr int kZoomActionTag = 0x7a00;

// An extra picture, or null when none is named; false when a named one cannot be loaded.
bool loadOptional(std::string_view file, RefPtr<Node>& picture) {
  if (file.empty()) return true;
  picture = Sprite::create(file);
  return static_cast<bool>(picture);
}

}  // namespace

RefPtr<Button> Button::create(std::string_view normalFile, std::string_view pressedFile,
                              std::string_view disabledFile) {
  return engine::create<Button>(normalFile, pressedFile, disabledFile);
}

Button::~Button() = default;

bool Button::init(std::string_view normalFile, std::string_view pressedFile,
                  std::string_view disabledFile) {
  RefPtr<Node> normal = Sprite::create(normalFile);
  RefPtr<Node> pressed, disabled;
  // All pictures are loaded before the node is changed, so a failure adds no children.
  if (!normal || !loadOptional(pressedFile, pressed) || !loadOptional(disabledFile, disabled))
    return false;
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(normal->getContentSize());
  for (RefPtr<Node>* picture : {&normal, &pressed, &disabled}) {
    if (!*picture) continue;
    (*picture)->setAnchorPoint({0.5f, 0.5f});
    (*picture)->setPosition(getContentSize().width / 2, getContentSize().height / 2);
  }
  // These plain pointers are taken before the references move into addChild below, which empties
  // them; from then on the children list keeps the pictures alive.
  normal_ = normal.get();
  pressedImage_ = pressed.get();
  disabled_ = disabled.get();
  for (RefPtr<Node>* picture : {&normal, &pressed, &disabled}) {
    if (*picture) addChild(std::move(*picture));
  }
  showPicture();

  return true;
}

void Button::setEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled) setPressed(false);
  // Needed besides setPressed, which returns early when the button was not pressed.
  showPicture();
}

void Button::setTouchEnabled(bool enabled) {
  touchEnabled_ = enabled;
  if (!enabled) setPressed(false);
}

ScrollView* Button::enclosingScrollView() const {
  for (Node* n = getParent(); n; n = n->getParent()) {
    if (auto* view = dynamic_cast<ScrollView*>(n)) return view;
  }
  return nullptr;
}

bool Button::wouldAct() const { return enabled_ && touchEnabled_ && isShownInTree(*this); }

bool Button::touchBegan(const Touch& touch) {
  // While one touch is tracked a second finger is refused, so the two cannot mix their states.
  if (!wouldAct() || tracking_ || !hitTest(*this, touch.getLocation())) return false;
  tracking_ = true;
  cancelled_ = false;
  setPressed(true);
  if (ScrollView* view = enclosingScrollView())
    view->interceptTouch(ScrollView::TouchPhase::Began, touch, this);
  return true;
}

void Button::touchMoved(const Touch& touch) {
  // The view is told first, since it may call cancelPress during this call; the test of cancelled_
  // below then sees it.
  if (ScrollView* view = enclosingScrollView())
    view->interceptTouch(ScrollView::TouchPhase::Moved, touch, this);
  if (cancelled_) return;
  // Sliding off releases the look and sliding back presses it again; the touch stays claimed
  // throughout.
  setPressed(enabled_ && touchEnabled_ && hitTest(*this, touch.getLocation()));
}

void Button::touchEnded(const Touch& touch) {
  RefPtr<Button> keepAlive(this);  // the handler may remove the button or its screen
  if (ScrollView* view = enclosingScrollView())
    view->interceptTouch(ScrollView::TouchPhase::Ended, touch, this);
  // Worked out after the view's turn and before the state is reset. A button disabled during the
  // press gives no click.
  const bool click =
      !cancelled_ && enabled_ && touchEnabled_ && hitTest(*this, touch.getLocation());
  tracking_ = false;
  setPressed(false);
  if (click && onClick_) {
    // A copy runs, because the handler may set another one on this button and so destroy the
    // function being executed.
    ClickHandler handler = onClick_;
    handler(this);
  }
}

void Button::touchCancelled(const Touch& touch) {
  if (ScrollView* view = enclosingScrollView())
    view->interceptTouch(ScrollView::TouchPhase::Cancelled, touch, this);
  tracking_ = false;
  setPressed(false);
}

void Button::cancelPress() {
  // Stays set until the next touchBegan, so later moves cannot press the button again. tracking_
  // is left alone because the finger is still down.
  cancelled_ = true;
  setPressed(false);
}

void Button::setPressed(bool pressed) {
  // Without this, every move inside the button would restart the zoom.
  if (pressed == pressed_) return;
  pressed_ = pressed;
  showPicture();
  // With the default zoomScale_ of 0.1 the pictures go to 1.1, and back to 1 on release.
  const float scale = pressed ? 1 + zoomScale_ : 1;
  // Hidden pictures are zoomed too, so a switch between pictures shows no jump in size.
  for (Node* picture : {normal_, pressedImage_, disabled_}) {
    if (!picture) continue;
    picture->stopActionByTag(kZoomActionTag);
    RefPtr<ScaleTo> zoom = ScaleTo::create(kZoomSeconds, scale);
    zoom->setTag(kZoomActionTag);
    picture->runAction(std::move(zoom));
  }
}

void Button::showPicture() {
  Node* shown = normal_;
  // Without a disabled picture the normal one stays; the pressed picture needs an enabled button.
  if (!enabled_ && disabled_) shown = disabled_;
  if (enabled_ && pressed_ && pressedImage_) shown = pressedImage_;
  for (Node* picture : {normal_, pressedImage_, disabled_}) {
    if (picture) picture->setVisible(picture == shown);
  }
}

}  // namespace engine
