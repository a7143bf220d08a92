/*
 * Checks how View::create builds a view from a replaceable factory and the surface settings, and
 * what the Director takes from it. The application sets the surface first, create hands it to the
 * factory inside the ViewDesc, and the Director then reads the size. Factory, settings and
 * Director outlive a single test, so the fixture resets them each time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/View.h"
#include "engine/director/Director.h"
#include "tests/engine/base_LogCapture.h"

namespace engine {
namespace {

class FixedView : public View {
 public:
  // The description is copied because getTitle returns a reference into it, which has to stay
  // valid as long as the view.
  explicit FixedView(const ViewDesc& desc) : desc_(desc) {}
  Size getFrameSize() const override { return desc_.frameSize; }
  const std::string& getTitle() const override { return desc_.title; }
  SurfaceAttributes getSurfaceAttributes() const override { return desc_.surface; }

 private:
  ViewDesc desc_;
};

class SurfaceApp : public Application {
 public:
  void initGLContextAttrs() override {
    SurfaceAttributes attributes;
    attributes.multisampling = 4;
    View::setSurfaceAttributes(attributes);
  }
  bool applicationDidFinishLaunching() override { return true; }
};

class ViewTest : public ::testing::Test {
 protected:
  ~ViewTest() override {
    View::setFactory(nullptr);
    View::setSurfaceAttributes({});
    Director::destroyInstance();
  }
};

TEST_F(ViewTest, WithoutABackendThereIsNoViewAndALogLine) {
  testing::LogCapture logs;
  EXPECT_EQ(View::create("Numbers"), nullptr);
  EXPECT_TRUE(logs.has(LogLevel::Error, "core", "cannot create \"Numbers\"")) << logs.text();
}

TEST_F(ViewTest, ViewGetsTheApplicationsSurfaceAndSetsTheVisibleSize) {
  View::setFactory([](const ViewDesc& desc) {
    ViewDesc sized = desc;
    sized.frameSize = {2048, 1536};
    return std::make_unique<FixedView>(sized);
  });
  SurfaceApp app;
  EXPECT_EQ(Application::getInstance(), &app);
  // Must run before View::create, or the view would get the default surface.
  app.initGLContextAttrs();
  std::unique_ptr<View> view = View::create("Numbers");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->getTitle(), "Numbers");
  EXPECT_EQ(view->getSurfaceAttributes().multisampling, 4);
  // The application changed only multisampling, so depth and stencil show that the defaults come
  // through beside it.
  EXPECT_EQ(view->getSurfaceAttributes().depth, 24);
  EXPECT_EQ(view->getSurfaceAttributes().stencil, 8);
  Director::getInstance()->setView(std::move(view));
  EXPECT_EQ(Director::getInstance()->getVisibleSize(), (Size{2048, 1536}));
}

}  // namespace
}  // namespace engine
