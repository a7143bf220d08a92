#pragma once
// A push button widget with its own single-touch listener: a normal picture, optional pressed and
// disabled pictures, and a press zoom. While a finger holds it the picture shows pressed and is
// zoomed to 1 + zoomScale (the node's own scale is left to the game); the click handler runs when
// the finger is lifted inside. Touches it takes are swallowed.
//
// A disabled button, one with touch switched off, or a hidden one takes nothing. Inside a
// ScrollView the button takes touches only where the view shows it, and hands its touches on to
// the view: when the finger starts dragging the list, the press is cancelled and no click follows.
#include <functional>
#include <string_view>

#include "engine/ui/TouchNode.h"

namespace engine {

class ScrollView;
class Touch;

class Button : public TouchNode {
 public:
  using ClickHandler = std::function<void(Button* button)>;

  // Pictures by asset name; "" for pressed or disabled uses the normal picture. Null (the sprite
  // logs the missing file) when a named picture cannot be loaded.
  static RefPtr<Button> create(std::string_view normalFile, std::string_view pressedFile = "",
                               std::string_view disabledFile = "");
  using Node::init;
  bool init(std::string_view normalFile, std::string_view pressedFile,
            std::string_view disabledFile);
  ~Button() override;
  std::string className() const override { return "Button"; }

  void setClickHandler(ClickHandler handler) { onClick_ = std::move(handler); }
  // Extra scale of the picture while pressed: 0.1 by default, 0 for none.
  void setZoomScale(float zoomScale) { zoomScale_ = zoomScale; }
  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchEnabled_; }
  bool isHighlighted() const { return pressed_; }

  // The enclosing scroll view took the touch over for a drag: release without a click.
  void cancelPress();

 private:
  bool wouldAct() const override;
  bool touchBegan(const Touch& touch) override;
  void touchMoved(const Touch& touch) override;
  void touchEnded(const Touch& touch) override;
  void touchCancelled(const Touch& touch) override;
  void setPressed(bool pressed);
  void showPicture();
  ScrollView* enclosingScrollView() const;

  Node* normal_ = nullptr;
  Node* pressedImage_ = nullptr;
  Node* disabled_ = nullptr;
  ClickHandler onClick_;
  float zoomScale_ = 0.1f;
  bool enabled_ = true;
  bool touchEnabled_ = true;
  bool pressed_ = false;
  bool tracking_ = false;  // a claimed touch is down
  bool cancelled_ = false;
};

}  // namespace engine
