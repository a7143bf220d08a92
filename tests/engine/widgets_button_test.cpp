/*
 * Sends touches through the event dispatcher to a button with a normal and a pressed picture, and
 * checks when a click fires and which picture shows. The fixture counts clicks and also the
 * touches that reach a listener below every node, so a test can tell a touch the button swallowed
 * from one it let through.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "tests/engine/widgets_Fixture.h"

namespace engine {
namespace {

class ButtonTest : public testing::WidgetTest {
 protected:
  ButtonTest() {
    // Both files have to exist before create, which gives null when a picture is missing.
    writePicture("close.png", 80, 60);
    writePicture("close_pressed.png", 80, 60, {90, 90, 90, 255});
    button = Button::create("close.png", "close_pressed.png");
    button->setPosition(300, 300);  // scaled by 2: spans x 220..380, y 240..360
    button->setScale(2);            // the game's own scale: the press zoom leaves it alone
    button->setClickHandler([this](Button* sender) {
      EXPECT_EQ(sender, button.get());
      ++clicks;
    });
    scene->addChild(button);
    listenBelowEveryNode();
    step();
  }

  // Relies on the order of the children: 0 is the normal picture, 1 the pressed one.
  Node* picture(size_t index) const { return button->getChildren()[index].get(); }

  RefPtr<Button> button;
  int clicks = 0;
};

TEST_F(ButtonTest, PressShowsThePressedPictureZoomedAndReleaseInsideClicks) {
  button->setZoomScale(0.25f);
  down({300, 300});
  // Gives the press zoom time to reach its end: 1 + 0.25 = 1.25 on the picture, while the button
  // stays at 2.
  step(0.1);
  EXPECT_TRUE(button->isHighlighted());
  EXPECT_FALSE(picture(0)->isVisible());
  EXPECT_TRUE(picture(1)->isVisible());
  EXPECT_FLOAT_EQ(picture(1)->getScale(), 1.25f);
  EXPECT_FLOAT_EQ(button->getScale(), 2);
  EXPECT_EQ(clicks, 0);
  up({300, 300});
  step(0.1);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(picture(0)->isVisible());
  EXPECT_FLOAT_EQ(picture(0)->getScale(), 1);
  EXPECT_EQ(reachedBelow, 0) << "the button swallowed its touches";
}

TEST_F(ButtonTest, ReleaseOutsideDoesNotClick) {
  down({300, 300});
  // Beyond the button's right edge at x 380 and its edge at y 360.
  move({500, 450});
  EXPECT_FALSE(button->isHighlighted());
  up({500, 450});
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, SwitchedOffButtonsLetTouchesThrough) {
  struct Case {
    const char* name;
    bool enabled, touchEnabled, visible;
  };
  EXPECT_TRUE(wouldAct(*button));
  for (const Case& c : {Case{"disabled", false, true, true}, Case{"touch off", true, false, true},
                        Case{"hidden", true, true, false}}) {
    // Each case sets all three switches, so nothing is carried over from the case before.
    button->setEnabled(c.enabled);
    button->setTouchEnabled(c.touchEnabled);
    button->setVisible(c.visible);
    EXPECT_FALSE(wouldAct(*button)) << c.name;
    reachedBelow = 0;
    tap({300, 300});
    EXPECT_EQ(clicks, 0) << c.name;
    EXPECT_EQ(reachedBelow, 1) << c.name;
  }
}

TEST_F(ButtonTest, ButtonParkedAtScaleZeroTakesNothing) {
  // A hidden helper pop-up is moved far away and scaled to 0; its buttons must not catch taps.
  RefPtr<Node> parked = Node::create();
  parked->setPosition(50000, 6000);
  parked->setScale(0);
  button->removeFromParent();
  button->setPosition(40, 30);
  parked->addChild(button);
  scene->addChild(parked);
  step();
  // Tries the button's place without its parent's transform, the origin, and the parent's
  // position, where scale 0 gathers the whole button in one point.
  for (Vec2 at : {Vec2{40, 30}, Vec2{0, 0}, Vec2{50000, 6000}}) tap(at);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(reachedBelow, 3);
}

TEST_F(ButtonTest, DisabledWhileHeldDoesNotClick) {
  down({300, 300});
  button->setEnabled(false);
  up({300, 300});
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, HandlerMayRemoveTheButton) {
  button->setClickHandler([this](Button*) {
    button->removeFromParent();
    // Neither the scene nor the test holds the button after this, yet the handler still has a line
    // to run, so it must stay alive until it returns.
    button = nullptr;
    ++clicks;
  });
  tap({300, 300});
  step();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, MissingPictureGivesNullAndALogLine) {
  EXPECT_EQ(Button::create("nowhere.png"), nullptr);
  // A missing pressed picture is enough for null, even though the normal one loads.
  EXPECT_EQ(Button::create("close.png", "nowhere_pressed.png"), nullptr);
  EXPECT_NE(logText().find("nowhere_pressed.png"), std::string::npos);
}

}  // namespace
}  // namespace engine
