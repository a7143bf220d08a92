/*
 * Checks the headless backend from its parts up: single frame steps, the renderer that keeps
 * pixels in memory, then the whole backend installed behind the engine's global services. The
 * renderer tests build a NullRenderer on their own, while the stepping and installation tests go
 * through the Director singleton and destroy it before and after, so frame counts start at zero.
 * Refusals are checked by counting captured error lines as well as by return values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/director/FrameStep.h"
#include "engine/render/Texture.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/PlatformServices.h"
#include "tests/engine/base_LogCapture.h"

namespace engine {
namespace {

using testing::LogCapture;

// Appends four bytes per pixel in r, g, b, a order with no row padding, so a 3 by 2 picture holds
// 24 bytes.
Image solid(int width, int height, Color4B color) {
  Image image{width, height, {}};
  for (int i = 0; i < width * height; ++i)
    image.rgba.insert(image.rgba.end(), {color.r, color.g, color.b, color.a});
  return image;
}

// A step of zero is valid: it runs a frame without moving the clock. The two good steps therefore
// give 2 frames and 0.25 s, and the three bad ones add one error line each.
TEST(FrameStepTest, MovesOnlyByValidAmountsAndRunsNoFrameForABadOne) {
  LogCapture logs;
  Director::destroyInstance();
  FrameStep frames;
  EXPECT_TRUE(frames.step(0.25));
  EXPECT_TRUE(frames.step(0));
  for (double bad :
       {-0.1, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    EXPECT_FALSE(frames.step(bad)) << bad;
  }
  // Exact comparison works because 0.25 has an exact binary form. Had the NaN been added to the
  // clock, this would fail, as NaN equals nothing.
  EXPECT_EQ(frames.now(), 0.25);
  EXPECT_EQ(Director::getInstance()->getTotalFrames(), 2u);
  EXPECT_EQ(logs.count(LogLevel::Error, "director", "cannot advance"), 3u) << logs.text();
  Director::destroyInstance();
}

TEST(NullRendererTest, TexturesKeepTheirPixels) {
  NullRenderer renderer(8, 8);
  const Image picture = solid(3, 2, {1, 2, 3, 4});
  RefPtr<Texture> texture = renderer.createTexture(picture);
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width(), 3);
  EXPECT_FALSE(texture->isRenderTarget());
  EXPECT_EQ(renderer.readPixels(texture.get())->rgba, picture.rgba);

  // The new picture differs in size as well as colour, so the update has to replace the texture's
  // dimensions together with its bytes.
  const Image bigger = solid(5, 4, {9, 9, 9, 9});
  ASSERT_TRUE(renderer.updateTexture(*texture, bigger));
  EXPECT_EQ(texture->height(), 4);
  EXPECT_EQ(renderer.readPixels(texture.get())->rgba, bigger.rgba);
}

TEST(NullRendererTest, RefusesBadImagesAndSizesWithALogLine) {
  LogCapture logs;
  NullRenderer renderer(8, 8);
  // A 4 by 4 picture needs 64 bytes; dropping one leaves 63, which no longer matches the stated
  // size.
  Image shortRows = solid(4, 4, Color4B::WHITE);
  shortRows.rgba.pop_back();
  for (const Image& bad : {Image{}, shortRows, Image{-1, 2, {}}}) {
    EXPECT_FALSE(renderer.createTexture(bad)) << bad.width << "x" << bad.height;
  }
  RefPtr<Texture> texture = renderer.createTexture(solid(1, 1, Color4B::WHITE));
  EXPECT_FALSE(renderer.updateTexture(*texture, shortRows));
  EXPECT_EQ(texture->width(), 1) << "a refused update keeps the old picture";
  EXPECT_FALSE(renderer.createRenderTarget(0, 10));
  EXPECT_FALSE(renderer.createRenderTarget(100000, 10));
  // Three refused creations, one refused update and two refused render targets make 6 lines.
  EXPECT_EQ(logs.count(LogLevel::Error, "headless", "refused"), 6u) << logs.text();
}

TEST(NullRendererTest, RenderTargetsStartTransparentAndTakeTheirClearColour) {
  NullRenderer renderer(4, 3);
  RefPtr<Texture> target = renderer.createRenderTarget(2, 2);
  ASSERT_TRUE(target && target->isRenderTarget());
  EXPECT_EQ(renderer.readPixels(target.get())->rgba, solid(2, 2, Color4B::TRANSPARENT).rgba);

  // The target's pass is nested inside the frame, and each has its own clear colour. Reading the
  // target and then nullptr, which means the 4 by 3 screen, shows that neither clear reaches the
  // other.
  renderer.beginFrame({5, 6, 7, 255});
  renderer.beginRenderTarget(target.get(), Color4B{200, 100, 50, 128});
  renderer.endRenderTarget();
  renderer.endFrame();

  EXPECT_EQ(renderer.readPixels(target.get())->rgba, solid(2, 2, {200, 100, 50, 128}).rgba);
  EXPECT_EQ(renderer.readPixels(nullptr)->rgba, solid(4, 3, {5, 6, 7, 255}).rgba);
}

// Each frame issues three quads. The first two share texture and blend mode and become one draw
// call, and the change to b starts a second, so two frames give 4.
TEST(NullRendererTest, CountsFramesAndDrawCalls) {
  NullRenderer renderer(4, 4);
  RefPtr<Texture> a = renderer.createTexture(solid(1, 1, Color4B::WHITE));
  RefPtr<Texture> b = renderer.createTexture(solid(1, 1, Color4B::WHITE));
  for (int frame = 0; frame < 2; ++frame) {
    // Elsewhere in each frame: a frame the same as the last would not be presented.
    const float x = float(frame);
    const Vertex quad[4] = {{{x, 0}, Color4B::WHITE, {0, 1}},
                            {{x + 1, 0}, Color4B::WHITE, {1, 1}},
                            {{x + 1, 1}, Color4B::WHITE, {1, 0}},
                            {{x, 1}, Color4B::WHITE, {0, 0}}};
    renderer.beginFrame(Color4B::BLACK);
    renderer.drawQuad(a.get(), quad, BlendMode::Normal);
    renderer.drawQuad(a.get(), quad, BlendMode::Normal);  // merged with the one before
    renderer.drawQuad(b.get(), quad, BlendMode::Normal);
    renderer.endFrame();
  }
  EXPECT_EQ(renderer.presentedFrames(), 2);
  EXPECT_EQ(renderer.drawCalls(), 4);
}

// The destructor runs after the test body's locals are gone, so a backend declared in a test is
// destroyed before the Director is.
class HeadlessBackendTest : public ::testing::Test {
 protected:
  HeadlessBackendTest() { Director::destroyInstance(); }
  ~HeadlessBackendTest() override { Director::destroyInstance(); }
};

TEST_F(HeadlessBackendTest, InstallSetsEveryServiceAndUninstallPutsThemBack) {
  EventLog* const before = Log::eventLog();
  // With a log of its own already in place, the test can tell that uninstall restores the previous
  // log instead of just clearing it.
  EventLog outer;
  Log::setEventLog(&outer);
  {
    HeadlessBackend backend({.size = {640, 480}, .seed = 42});
    backend.install();
    Director* director = Director::getInstance();
    EXPECT_EQ(director->getRenderer(), &backend.renderer());
    EXPECT_EQ(director->getVisibleSize().width, 640);
    EXPECT_EQ(AudioEngine::current(), &backend.audio());
    EXPECT_EQ(PlatformServices::current(), &backend.platform());
    EXPECT_EQ(Log::eventLog(), &backend.eventLog());
    auto view = View::create({.title = "t", .frameSize = {320, 200}, .surface = {}});
    ASSERT_TRUE(view);
    EXPECT_EQ(view->getFrameSize().height, 200);
    // This compares the first draw after seeding, so nothing between install and this line may
    // take a number from the shared generator.
    Random seeded(42);
    EXPECT_EQ(Random::shared().next(), seeded.next());

    // Called while the backend is still alive, so the checks below see the effect of uninstall
    // alone and not of the destructor.
    backend.uninstall();
    EXPECT_EQ(director->getRenderer(), nullptr);
    EXPECT_EQ(AudioEngine::current(), nullptr);
    EXPECT_EQ(PlatformServices::current(), nullptr);
    EXPECT_EQ(Log::eventLog(), &outer);
  }
  // outer is a local, so the global pointer must be put back before it goes out of scope.
  Log::setEventLog(before);
}

// For 0.05 s in frames of 0.02 s, two whole frames leave 0.01 s, which runs as a third. One second
// at 1/60 must give exactly 60, with no extra sliver from rounding. Zero seconds runs no frame,
// unlike a step of zero.
TEST_F(HeadlessBackendTest, AdvanceRunsWholeFramesAndALastShortOne) {
  const struct {
    double seconds, frame;
    uint64_t frames;
  } cases[] = {{1.0, 1.0 / 60, 60}, {0.1, 1.0 / 30, 3}, {0.05, 0.02, 3}, {0, 0.02, 0}};
  for (const auto& c : cases) {
    Director::destroyInstance();
    HeadlessBackend backend;
    backend.install();
    backend.advance(c.seconds, c.frame);
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), c.frames) << c.seconds << "/" << c.frame;
    // Sums of fractions such as 1/60 are not exact in binary, hence the tolerance.
    EXPECT_NEAR(backend.frames().now(), c.seconds, 1e-9);
    EXPECT_NEAR(Director::getInstance()->getTotalTime(), c.seconds, 1e-9);
  }
}

TEST_F(HeadlessBackendTest, EventsCarryTheVirtualTime) {
  HeadlessBackend backend;
  backend.install();
  backend.advance(0.5);
  recordEvent("probe");
  // step runs one frame of the whole 0.25 s, so the second probe is stamped 0.5 + 0.25 = 0.75.
  backend.step(0.25);
  recordEvent("probe");
  const auto probes = backend.eventLog().ofType("probe");
  ASSERT_EQ(probes.size(), 2u);
  EXPECT_NEAR(probes[0].time, 0.5, 1e-9);
  EXPECT_NEAR(probes[1].time, 0.75, 1e-9);
}

}  // namespace
}  // namespace engine
