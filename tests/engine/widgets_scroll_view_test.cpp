/*
 * Plays a ScrollView by touch and watches where its content goes and which buttons hear a click.
 * The fixture puts a 400 by 300 view over taller content with one button in sight and one below
 * the view's edge; the buttons write their names into a shared list. The container's y is the
 * scroll position, from -700 at the top of the content to 0 at its bottom. A touch on a button
 * belongs to it until the finger has moved far enough, and then the view takes it over. The last
 * test records the clip rectangles that reach the renderer.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "tests/engine/widgets_Fixture.h"

namespace engine {
namespace {

// The view spans x 100..500, y 100..400; the content is 1000 high and starts with its top shown,
// so the container sits at y = 300 - 1000 = -700.
constexpr float kTop = -700;

class ScrollViewTest : public testing::WidgetTest {
 protected:
  ScrollViewTest() {
    writePicture("box.png", 100, 100);
    view = ScrollView::create({400, 300});
    view->setPosition(100, 100);
    view->setInnerContainerSize({400, 1000});
    // World y is the content y plus the container's -700 plus the view's 100, so 950 becomes 350
    // and 680 becomes 80.
    addBox("shown", {200, 950});    // world y 350: inside the view
    addBox("clipped", {200, 680});  // world y 80: on screen but below the view
    scene->addChild(view);
    step();
  }

  void addBox(const std::string& name, Vec2 at) {
    RefPtr<Button> box = Button::create("box.png");
    // A failure returns from addBox() alone; the constructor carries on without that box.
    ASSERT_TRUE(box);
    box->setName(name);
    box->setPosition(at);
    box->setClickHandler([this](Button* button) { clicks.push_back(button->getName()); });
    view->getInnerContainer()->addChild(box);
  }

  float contentY() const { return view->getInnerContainer()->getPositionY(); }

  RefPtr<ScrollView> view;
  std::vector<std::string> clicks;
};

TEST_F(ScrollViewTest, StartsAtTheTopOfTheContent) {
  EXPECT_FLOAT_EQ(contentY(), kTop);
  EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), 0);
}

TEST_F(ScrollViewTest, TapOnAChildClicksItAndLeavesTheListWhereItIs) {
  tap({300, 350});
  // A second of waiting would reveal any coasting started by the tap.
  step(1);
  EXPECT_EQ(clicks, std::vector<std::string>{"shown"});
  EXPECT_FLOAT_EQ(contentY(), kTop);
}

TEST_F(ScrollViewTest, FingerMovesWithinTheDragThresholdStillClick) {
  down({300, 350});
  // One unit short of the threshold along the scrolling axis, with a little sideways drift.
  move({303, 350 + ScrollView::kDragThreshold - 1});
  up({303, 350 + ScrollView::kDragThreshold - 1});
  EXPECT_EQ(clicks, std::vector<std::string>{"shown"});
}

TEST_F(ScrollViewTest, DragStartingOnAChildScrollsAndDoesNotClickIt) {
  auto* box = static_cast<Button*>(view->getInnerContainer()->getChildByName("shown"));
  down({300, 350});
  EXPECT_TRUE(box->isHighlighted());
  step();
  move({300, 400});
  EXPECT_FALSE(box->isHighlighted()) << "the drag took the touch from the button";
  step();
  // Both moves add up to 150, including the stretch before the view took over: -700 + 150 = -550.
  move({300, 500});
  EXPECT_FLOAT_EQ(contentY(), kTop + 150) << "the content follows the finger exactly";
  up({300, 500});
  EXPECT_TRUE(clicks.empty());

  step(0.1);
  EXPECT_GT(contentY(), kTop + 150) << "the flick carries on after the release";
  step(3);
  EXPECT_FALSE(view->isScrolling());
  // The flick heads for the bottom end at 0 and must not come to rest beyond it.
  EXPECT_LE(contentY(), 0);
}

TEST_F(ScrollViewTest, DragOnEmptySpaceScrollsToo) {
  // World x 450 is clear of the boxes, which are centred on x 300.
  drag({450, 200}, {0, 100}, 4);
  EXPECT_FLOAT_EQ(contentY(), kTop + 100);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(ScrollViewTest, ContentPulledPastAnEndSpringsBack) {
  struct Case {
    const char* name;
    bool bounce;
    float duringDrag;
  };
  for (const Case& c : {Case{"bounce", true, kTop - 50}, Case{"no bounce", false, kTop}}) {
    // The view is shared by both cases, so each starts again from the top.
    view->jumpToTop();
    view->setBounceEnabled(c.bounce);
    down({450, 300});
    step();
    // The finger goes down 100. With bounce half of it counts beyond the end, -700 - 50 = -750;
    // without bounce the content does not move.
    move({450, 200});  // pulls the top of the content down, away from the view's top
    EXPECT_FLOAT_EQ(contentY(), c.duringDrag)
        << c.name << ": half the finger's pull beyond the end";
    step(0.3);  // the finger rests before it lets go: no flick
    up({450, 200});
    step(2);
    EXPECT_FLOAT_EQ(contentY(), kTop) << c.name;
    EXPECT_FALSE(view->isScrolling()) << c.name;
  }
}

TEST_F(ScrollViewTest, ChildrenOutsideTheViewTakeNoTouches) {
  // Starts on the clipped box, 20 below the view, and ends inside the view at y 180. Where the
  // touch begins decides, so neither the box nor the view reacts.
  drag({300, 80}, {0, 100}, 4);
  EXPECT_TRUE(clicks.empty());
  EXPECT_FLOAT_EQ(contentY(), kTop) << "a touch outside the view is not the view's either";
}

// Keeps the clip rectangle of every batch it is given.
class ClipRecorder : public NullRenderer {
 public:
  ClipRecorder() : NullRenderer(64, 64) {}
  std::vector<std::optional<Rect>> clips;

 protected:
  void drawBatch(const DrawBatch& batch) override { clips.push_back(batch.clip); }
};

TEST_F(ScrollViewTest, DrawsItsContentClippedToTheView) {
  ClipRecorder recorder;
  recorder.beginFrame(Color4B::BLACK);
  scene->visit(recorder, AffineTransform::identity());
  recorder.endFrame();
  // Without this the loop would pass when nothing was drawn.
  ASSERT_FALSE(recorder.clips.empty());
  for (const std::optional<Rect>& clip : recorder.clips) {
    ASSERT_TRUE(clip.has_value());
    // The clip is in world coordinates: the view's position followed by its size.
    EXPECT_EQ(*clip, Rect(100, 100, 400, 300));
  }
}

}  // namespace
}  // namespace engine
