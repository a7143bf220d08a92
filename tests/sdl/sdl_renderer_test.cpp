/*
 * Draws small scenes in headless 64 x 64 windows, reads the pixels back and compares them with
 * colours worked out beforehand. The parameterised tests run once for each renderer kind: the
 * fixture opens the window, and its frame helper clears, draws and reads the screen. The free
 * functions build pictures and quads, and turn scene points, which count y upwards, into image
 * rows, which start at the top. Reading the screen works only while the renderer keeps a copy of
 * its frames, so a test that turns this off must turn it on before it can read again. The window
 * tests at the end open windows of their own, two of them under changed GL attributes.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/backend/sdl/SdlWindow.h"
#include "engine/render/Texture.h"
#include "tests/engine/base_LogCapture.h"

namespace engine {
namespace {

using testing::LogCapture;

// The tests write out coordinates for this size, such as 32 for the centre and 63 for the last
// pixel, so it can't be changed alone.
constexpr int kSide = 64;

// 16x16, four 8x8 quadrants: red top left, green top right, blue bottom left, white bottom right.
Image quadrantImage() {
  Image image{16, 16, std::vector<uint8_t>(16 * 16 * 4)};
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const bool right = x >= 8, bottom = y >= 8;
      const Color4B c = !bottom ? (right ? Color4B{0, 255, 0, 255} : Color4B{255, 0, 0, 255})
                                : (right ? Color4B::WHITE : Color4B{0, 0, 255, 255});
      // Rows follow each other from the top, four bytes a pixel: x 8 in row 1 starts at byte (16 +
      // 8) * 4 = 96.
      uint8_t* p = &image.rgba[size_t(y * 16 + x) * 4];
      p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
  }
  return image;
}

Image solidImage(int width, int height, Color4B c) {
  Image image{width, height, std::vector<uint8_t>(size_t(width * height) * 4)};
  for (size_t i = 0; i < image.rgba.size(); i += 4) {
    image.rgba[i] = c.r, image.rgba[i + 1] = c.g, image.rgba[i + 2] = c.b, image.rgba[i + 3] = c.a;
  }
  return image;
}

// A quad centred on center with the given side, rotated clockwise by degrees.
void drawSquare(Renderer& renderer, const Texture* texture, Vec2 center, float side, float degrees,
                Color4B tint, BlendMode blend = BlendMode::Normal) {
  // With y up a positive angle turns counter-clockwise, so the sign is changed to make degrees
  // clockwise.
  const float radians = -degrees * float(M_PI) / 180;
  const float c = std::cos(radians), s = std::sin(radians);
  // dx and dy, each -1 or 1, choose the corner, which is turned about the centre and then moved
  // there. Unrotated, with side 32 around (32, 32), the corner (-1, -1) lands on (16, 16).
  auto corner = [&](float dx, float dy, float u, float v) {
    const Vec2 offset{dx * side / 2, dy * side / 2};
    return Vertex{
        center + Vec2{offset.x * c - offset.y * s, offset.x * s + offset.y * c}, tint, {u, v}};
  };
  // Counter-clockwise from the bottom left, the order drawPixel uses too. The bottom corners take
  // v = 1 because v = 0 is the top row of the picture.
  const Vertex corners[4] = {corner(-1, -1, 0, 1), corner(1, -1, 1, 1), corner(1, 1, 1, 0),
                             corner(-1, 1, 0, 0)};
  renderer.drawQuad(texture, corners, blend);
}

// Pixel at scene point (x, y up) of an image read back from the renderer (rows top first).
Color4B pixelAt(const Image& image, int x, int sceneY) {
  // In an image 64 high, scene y 40 is row 64 - 1 - 40 = 23.
  const int row = image.height - 1 - sceneY;
  const uint8_t* p = &image.rgba[size_t(row * image.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// The tolerance allows for drivers that round blended colours differently; pass 0 where the value
// must be exact.
void expectNear(Color4B actual, Color4B expected, const std::string& what, int tolerance = 3) {
  EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
  EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
  EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
  EXPECT_NEAR(actual.a, expected.a, tolerance) << what;
}

std::string kindName(WindowRendererKind kind) {
  // Indexed by the enum's value, so the order must follow the enum. gtest accepts only letters,
  // digits and underscores in the test names made from these.
  const char* names[] = {"Gl", "SdlOpenGL", "SdlSoftware"};
  return names[int(kind)];
}

// Every test runs on our GL renderer, on SDL's GL driver (both offscreen, EGL) and on SDL's
// software fallback.
class SdlRendererTest : public ::testing::TestWithParam<WindowRendererKind> {
 protected:
  void SetUp() override {
    window = SdlWindow::create(
        {.width = kSide, .height = kSide, .headless = true, .renderer = GetParam()});
    ASSERT_NE(window, nullptr);
  }
  bool software() const { return GetParam() == WindowRendererKind::Software; }

  // Draws one complete frame and returns the screen. Frames have to be kept for this, or the read
  // fails and is reported here. The check is not a fatal one because gtest allows those only in
  // functions that return void; the test goes on with an empty image instead.
  Image frame(Color4B clear, const std::function<void(Renderer&)>& draw) {
    Renderer& renderer = window->renderer();
    renderer.beginFrame(clear);
    draw(renderer);
    renderer.endFrame();
    std::optional<Image> pixels = renderer.readPixels(nullptr);
    EXPECT_TRUE(pixels.has_value());
    return pixels.value_or(Image{});
  }

  std::unique_ptr<SdlWindow> window;
};

TEST_P(SdlRendererTest, UsesTheRequestedDriverAndTheWindowSize) {
  // In the order of the enum, as in kindName.
  const char* expected[] = {"gl", "opengl", "software"};
  EXPECT_EQ(window->renderer().driverName(), expected[int(GetParam())]);
  EXPECT_EQ(window->drawableSize(), Size(kSide, kSide));
}

// A frame the same as the one on the screen is left out, and screenshots still read it; a frame
// is drawn again where the screen or the kept copy lacks it.
TEST_P(SdlRendererTest, AFrameTheScreenShowsAlreadyIsLeftOutButStillRead) {
  WindowRenderer& renderer = window->renderer();
  RefPtr<Texture> texture = renderer.createTexture(solidImage(4, 4, {0, 200, 0, 255}));
  const auto square = [&](Renderer& r) {
    drawSquare(r, texture.get(), {32, 32}, 20, 0, Color4B::WHITE);
  };
  const Color4B clear{10, 20, 30, 255};
  frame(clear, square);
  // A copy, since the renderer's own counters go on counting.
  const FrameCounters first = renderer.counters();
  const Image again = frame(clear, square);
  // The second frame is the same as the first, so it counts as unchanged and nothing new is
  // presented, yet the read above still returned the picture.
  EXPECT_EQ(renderer.counters().presented, first.presented);
  EXPECT_EQ(renderer.counters().unchanged, first.unchanged + 1);
  expectNear(pixelAt(again, 32, 32), {0, 200, 0, 255}, "the square, read from the last frame");
  expectNear(pixelAt(again, 2, 2), clear, "the background");

  // A frame that no copy was kept of is drawn again when one is wanted.
  renderer.setKeepFrames(false);
  renderer.beginFrame(clear);
  square(renderer);
  renderer.endFrame();
  renderer.setKeepFrames(true);
  // Taken after the frame without a copy, so that only the next frame is counted.
  const uint64_t presented = renderer.counters().presented;
  expectNear(pixelAt(frame(clear, square), 32, 32), {0, 200, 0, 255}, "kept again");
  EXPECT_EQ(renderer.counters().presented, presented + 1);

  // After a frame that did not reach the screen the same frame is drawn.
  renderer.setKeepFrames(false);
  renderer.setDrawScreen(false);
  // The screen still shows the square, but this red frame was the last one described. The next
  // frame with the square has to be presented all the same, not taken for one already shown.
  renderer.beginFrame({200, 0, 0, 255});
  renderer.endFrame();
  renderer.setDrawScreen(true);
  renderer.setKeepFrames(true);
  const uint64_t before = renderer.counters().presented;
  frame(clear, square);
  EXPECT_EQ(renderer.counters().presented, before + 1);

  // New pixels in a picture on the screen show.
  ASSERT_TRUE(renderer.updateTexture(*texture, solidImage(4, 4, {0, 0, 200, 255})));
  // The draw calls are the same as in the frame before, down to the texture pointer. Only the
  // pixels behind it are new, so comparing the calls alone would wrongly leave this frame out.
  expectNear(pixelAt(frame(clear, square), 32, 32), {0, 0, 200, 255}, "the new pixels");
}

// A frame that changes part of the screen is drawn there only (on the GL renderer, through its
// kept copy of the screen, with a clipped child, a picture whose pixels change, a square that
// moves away and back, and one that goes): each is the frame another window draws whole.
TEST_P(SdlRendererTest, FramesDrawnInPartsAreTheFramesDrawnWhole) {
  std::unique_ptr<SdlWindow> other = SdlWindow::create(
      {.width = kSide, .height = kSide, .headless = true, .renderer = GetParam()});
  ASSERT_NE(other, nullptr);
  // Makes the second window the reference: it draws every frame, even one that repeats the last.
  other->renderer().setSkipUnchangedFrames(false);
  // What both windows draw. The steps below change it, and each change stays for the steps that
  // follow. The moving square has fractional coordinates, so its edges don't fall on whole pixels.
  struct Scene {
    Vec2 moving{12.3f, 14.6f};
    float turn = 0;
    Color4B tint = Color4B::WHITE;
    bool second = true;
    Color4B picture{0, 200, 0, 255};
  } scene;
  // A texture belongs to the renderer that made it, so each window needs its own pair.
  struct Drawn {
    WindowRenderer& renderer;
    RefPtr<Texture> background, picture;
  };
  Drawn windows[] = {{window->renderer(), nullptr, nullptr}, {other->renderer(), nullptr, nullptr}};
  for (Drawn& w : windows) {
    w.background = w.renderer.createTexture(quadrantImage());
    w.picture = w.renderer.createTexture(solidImage(4, 4, scene.picture));
  }
  const auto draw = [&](Drawn& w) {
    w.renderer.beginFrame(Color4B::BLACK);
    // Covers the whole window, so whatever a moved or missing square uncovers has to be this
    // picture, not the clear colour.
    drawSquare(w.renderer, w.background.get(), {32, 32}, 64, 0, Color4B::WHITE);
    drawSquare(w.renderer, w.picture.get(), scene.moving, 9, scene.turn, scene.tint);
    // The second square reaches from 38 to 54 each way and the clip from 40 to 50, so it is cut on
    // all four sides.
    w.renderer.pushClip({40, 40, 10, 10});
    // Uses the same texture and tint as the moving square, so a new tint or new pixels change two
    // separate places at once.
    if (scene.second) drawSquare(w.renderer, w.picture.get(), {46, 46}, 16, 0, scene.tint);
    w.renderer.popClip();
    w.renderer.endFrame();
    return w.renderer.readPixels(nullptr).value_or(Image{});
  };
  const std::pair<const char*, std::function<void()>> steps[] = {
      {"first", [] {}},
      {"moved away",
       [&] {
         scene.moving = {50.2f, 20.1f};
       }},
      {"turned", [&] { scene.turn = 30; }},
      {"tinted",
       [&] {
         scene.tint = {255, 100, 100, 180};
       }},
      {"moved back",
       [&] {
         scene.moving = {12.3f, 14.6f};
       }},
      {"new pixels",
       [&] {
         scene.picture = {200, 0, 200, 255};
       }},
      {"one gone", [&] { scene.second = false; }},
      {"nothing", [] {}},
  };
  for (const auto& [what, change] : steps) {
    const Color4B before = scene.picture;
    change();
    // Pixels are uploaded only when a step changed the colour, and to both windows, so that the
    // two frames still describe the same scene.
    if (scene.picture != before) {
      for (Drawn& w : windows) {
        ASSERT_TRUE(w.renderer.updateTexture(*w.picture, solidImage(4, 4, scene.picture)));
      }
    }
    const Image partly = draw(windows[0]), whole = draw(windows[1]);
    // Fatal, because the loop below reads both images with one index.
    ASSERT_EQ(partly.rgba.size(), whole.rgba.size()) << what;
    int worst = 0;
    for (size_t i = 0; i < partly.rgba.size(); ++i) {
      worst = std::max(worst, std::abs(int(partly.rgba[i]) - int(whole.rgba[i])));
    }
    // The worst channel of any pixel may be off by one level, which leaves room for rounding but
    // not for a stale or missing part.
    EXPECT_LE(worst, 1) << what;
  }
}

TEST_P(SdlRendererTest, TexturedQuadKeepsItsOrientationAndRotatesClockwise) {
  RefPtr<Texture> texture = window->renderer().createTexture(quadrantImage());
  ASSERT_NE(texture, nullptr);
  // SDL's software renderer turns quads of exactly 90 degrees the wrong way; the game's
  // rotations are animated, so the fallback is checked one degree off.
  const float quarter = software() ? 89 : 90;
  // The colours expected at the four corners of the square. A clockwise quarter turn brings blue
  // from the bottom left to the top left and red from the top left to the top right.
  const struct {
    float degrees;
    Color4B topLeft, topRight, bottomLeft, bottomRight;
  } cases[] = {
      {0, {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, Color4B::WHITE},
      {quarter, {0, 0, 255, 255}, {255, 0, 0, 255}, Color4B::WHITE, {0, 255, 0, 255}},
      {180, Color4B::WHITE, {0, 0, 255, 255}, {0, 255, 0, 255}, {255, 0, 0, 255}},
  };
  for (const auto& c : cases) {
    const Image image = frame(Color4B::BLACK, [&](Renderer& r) {
      drawSquare(r, texture.get(), {32, 32}, 32, c.degrees, Color4B::WHITE);
    });
    const std::string at = std::to_string(int(c.degrees)) + " degrees";
    // The square covers 16 to 48 and each point lies 8 pixels from the centre both ways, in the
    // middle of a quadrant. That is far enough from the edges for a turn of 89 degrees to give the
    // same colours as 90.
    expectNear(pixelAt(image, 24, 40), c.topLeft, at + ", top left");
    expectNear(pixelAt(image, 40, 40), c.topRight, at + ", top right");
    expectNear(pixelAt(image, 24, 24), c.bottomLeft, at + ", bottom left");
    expectNear(pixelAt(image, 40, 24), c.bottomRight, at + ", bottom right");
    expectNear(pixelAt(image, 4, 4), Color4B::BLACK, at + ", outside");
  }
}

TEST_P(SdlRendererTest, TintAlphaAndBlendModesMixAsDocumented) {
  RefPtr<Texture> white = window->renderer().createTexture(solidImage(4, 4, Color4B::WHITE));
  ASSERT_NE(white, nullptr);
  // Normal mixes by alpha: 255 * 128 / 255 = 128 plus 100 * 127 / 255 = 50 gives red 178, while
  // green and blue keep only the 50. Additive scales the tint by alpha and leaves the background
  // whole: 200 * 128 / 255 = 100 is added to red and green stays 50.
  const struct {
    const char* name;
    Color4B clear, tint;
    BlendMode blend;
    int draws;
    Color4B expected;
  } cases[] = {
      {"tint", Color4B::BLACK, {255, 128, 0, 255}, BlendMode::Normal, 1, {255, 128, 0, 255}},
      {"half alpha over grey",
       {100, 100, 100, 255},
       {255, 0, 0, 128},
       BlendMode::Normal,
       1,
       {178, 50, 50, 255}},
      {"additive twice",
       Color4B::BLACK,
       {100, 0, 0, 255},
       BlendMode::Additive,
       2,
       {200, 0, 0, 255}},
      {"additive half alpha",
       {0, 50, 0, 255},
       {200, 0, 0, 128},
       BlendMode::Additive,
       1,
       {100, 50, 0, 255}},
  };
  for (const auto& c : cases) {
    // Drawing without a texture has to look the same as drawing with a plain white one.
    for (const Texture* texture : std::initializer_list<const Texture*>{white.get(), nullptr}) {
      const Image image = frame(c.clear, [&](Renderer& r) {
        // Drawn twice, the additive case gives 100 + 100 = 200; the tint replacing the background
        // would leave 100.
        for (int i = 0; i < c.draws; ++i) drawSquare(r, texture, {32, 32}, 40, 0, c.tint, c.blend);
      });
      expectNear(pixelAt(image, 32, 32), c.expected,
                 std::string(c.name) + (texture ? ", textured" : ", untextured"));
    }
  }
}

TEST_P(SdlRendererTest, NeighbouringQuadsOfOneTextureAreOneBatch) {
  Renderer& renderer = window->renderer();
  RefPtr<Texture> a = renderer.createTexture(solidImage(2, 2, {255, 0, 0, 255}));
  RefPtr<Texture> b = renderer.createTexture(solidImage(2, 2, {0, 255, 0, 255}));
  const Image sameTexture = frame(Color4B::BLACK, [&](Renderer& r) {
    for (int i = 0; i < 8; ++i) drawSquare(r, a.get(), {4.0f + 8 * i, 32}, 6, 0, Color4B::WHITE);
  });
  // The stats are those of the last frame, so they are read before the next one is drawn. Eight
  // quads of two triangles make 16.
  EXPECT_EQ(renderer.lastFrameStats().batches, 1);
  EXPECT_EQ(renderer.lastFrameStats().triangles, 16);
  for (int i = 0; i < 8; ++i) {
    expectNear(pixelAt(sameTexture, 4 + 8 * i, 32), {255, 0, 0, 255}, "quad " + std::to_string(i));
  }
  const Image alternating = frame(Color4B::BLACK, [&](Renderer& r) {
    for (int i = 0; i < 8; ++i) {
      drawSquare(r, (i % 2 ? b : a).get(), {4.0f + 8 * i, 32}, 6, 0, Color4B::WHITE);
    }
  });
  // Each quad has another texture than the one before it, so none can join its neighbour's batch,
  // though only two textures are in use.
  EXPECT_EQ(renderer.lastFrameStats().batches, 8);
  expectNear(pixelAt(alternating, 12, 32), {0, 255, 0, 255}, "second quad");
}

TEST_P(SdlRendererTest, ClipLimitsDrawingToTheSceneRectangle) {
  const Image image = frame(Color4B::BLACK, [&](Renderer& r) {
    r.pushClip({0, 0, 32, 16});  // bottom left strip
    // The quad covers the whole window, so black anywhere is the work of the clip. The rectangle
    // counts y upwards: measured from the top instead, the point (8, 8) would be black.
    drawSquare(r, nullptr, {32, 32}, 64, 0, {255, 255, 0, 255});
    r.popClip();
  });
  expectNear(pixelAt(image, 8, 8), {255, 255, 0, 255}, "inside the clip");
  expectNear(pixelAt(image, 8, 40), Color4B::BLACK, "above the clip");
  expectNear(pixelAt(image, 48, 8), Color4B::BLACK, "right of the clip");
}

TEST_P(SdlRendererTest, RenderTargetKeepsWhatWasDrawnAndDrawsLikeATexture) {
  Renderer& renderer = window->renderer();
  RefPtr<Texture> target = renderer.createRenderTarget(32, 32);
  ASSERT_NE(target, nullptr);
  // Read before anything was drawn to the target, and before the window's first frame.
  std::optional<Image> fresh = renderer.readPixels(target.get());
  ASSERT_TRUE(fresh);
  expectNear(pixelAt(*fresh, 16, 16), Color4B::TRANSPARENT, "a new target is transparent", 0);

  // Two passes: the second draws over the first without clearing.
  for (auto [center, clear] : {std::pair{Vec2{8, 8}, std::optional{Color4B::TRANSPARENT}},
                               std::pair{Vec2{24, 24}, std::optional<Color4B>{}}}) {
    renderer.beginFrame(Color4B::BLACK);
    // The first pass clears the target and fills 0 to 16 both ways. The second passes no colour,
    // which keeps the contents, and fills 16 to 32.
    renderer.beginRenderTarget(target.get(), clear);
    drawSquare(renderer, nullptr, center, 16, 0, {0, 0, 255, 255});
    renderer.endRenderTarget();
    renderer.endFrame();
  }
  std::optional<Image> drawn = renderer.readPixels(target.get());
  ASSERT_TRUE(drawn);
  expectNear(pixelAt(*drawn, 8, 8), {0, 0, 255, 255}, "first pass");
  expectNear(pixelAt(*drawn, 24, 24), {0, 0, 255, 255}, "second pass");
  expectNear(pixelAt(*drawn, 24, 8), Color4B::TRANSPARENT, "never drawn");

  const Image screen = frame({255, 255, 255, 255}, [&](Renderer& r) {
    // The target is drawn at twice its size, so its point (8, 8) shows at (16, 16) and the empty
    // (24, 8) at (48, 16). Blue lies at the bottom left and top right, so a target drawn upside
    // down would show blue at (48, 16) and fail.
    drawSquare(r, target.get(), {32, 32}, 64, 0, Color4B::WHITE);
  });
  expectNear(pixelAt(screen, 16, 16), {0, 0, 255, 255}, "target drawn on the screen");
  expectNear(pixelAt(screen, 48, 16), Color4B::WHITE, "transparent part shows the clear colour");
}

TEST_P(SdlRendererTest, ImageSurvivesTextureAndReadBackUnchanged) {
  if (software()) GTEST_SKIP() << "SDL's software rasteriser samples some columns one texel off";
  Renderer& renderer = window->renderer();
  Image image{32, 32, {}};
  for (int i = 0; i < 32 * 32; ++i) {
    // Red changes by 7 from one pixel to the next, so a shift by one column shows. Green rises by
    // one every four pixels, from 0 to 255 over the whole image, so rows out of order show too.
    image.rgba.insert(image.rgba.end(),
                      {uint8_t(i * 7), uint8_t(i / 4), uint8_t(255 - i % 256), 255});
  }
  RefPtr<Texture> texture = renderer.createTexture(image);
  RefPtr<Texture> target = renderer.createRenderTarget(32, 32);
  ASSERT_TRUE(texture && target);
  renderer.beginFrame(Color4B::BLACK);
  renderer.beginRenderTarget(target.get(), Color4B::TRANSPARENT);
  // Covers the target exactly, one texel to a pixel, opaque and untinted, so nothing should be
  // blended or scaled on the way.
  drawSquare(renderer, texture.get(), {16, 16}, 32, 0, Color4B::WHITE);
  renderer.endRenderTarget();
  renderer.endFrame();
  std::optional<Image> back = renderer.readPixels(target.get());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 32);
  EXPECT_EQ(back->height, 32);
  // Equal to the byte, with no tolerance; this also proves that rows come back top first, as they
  // went in.
  EXPECT_EQ(back->rgba, image.rgba);
}

TEST_P(SdlRendererTest, UpdateTextureReplacesPixelsAndSize) {
  Renderer& renderer = window->renderer();
  RefPtr<Texture> texture = renderer.createTexture(solidImage(2, 2, {255, 0, 0, 255}));
  RefPtr<Texture> blank = renderer.createBlankTexture(4, 4);
  ASSERT_TRUE(texture && blank);
  // Both textures are drawn through the same pointers each time, so a change in the picture can
  // come only from updateTexture.
  auto draw = [&] {
    return frame(Color4B::BLACK, [&](Renderer& r) {
      drawSquare(r, texture.get(), {16, 32}, 16, 0, Color4B::WHITE);
      drawSquare(r, blank.get(), {48, 32}, 16, 0, Color4B::WHITE);
    });
  };
  expectNear(pixelAt(draw(), 48, 32), Color4B::BLACK, "a blank texture draws nothing");
  // From 2 x 2 to 8 x 4: the same Texture object takes on the new size, so whoever holds it need
  // not fetch another.
  ASSERT_TRUE(renderer.updateTexture(*texture, solidImage(8, 4, {0, 255, 0, 255})));
  EXPECT_EQ(texture->width(), 8);
  EXPECT_EQ(texture->height(), 4);
  ASSERT_TRUE(renderer.updateTexture(*blank, solidImage(4, 4, {0, 0, 255, 255})));
  Image image = draw();
  expectNear(pixelAt(image, 16, 32), {0, 255, 0, 255}, "resized");
  expectNear(pixelAt(image, 48, 32), {0, 0, 255, 255}, "the blank texture's first pixels");
  // Same size as before this time, a case apart from the resize above.
  ASSERT_TRUE(renderer.updateTexture(*texture, solidImage(8, 4, {255, 255, 0, 255})));
  image = draw();
  expectNear(pixelAt(image, 16, 32), {255, 255, 0, 255}, "updated at the same size");
}

// A pixel-sized quad with its bottom-left corner at (x, y).
void drawPixel(Renderer& renderer, const Texture* texture, int x, int y) {
  const float l = float(x), b = float(y);
  // The edges lie on pixel boundaries, so the quad fills one pixel and neither overlaps its
  // neighbours nor leaves a gap.
  const Vertex corners[4] = {{{l, b}, Color4B::WHITE, {0, 1}},
                             {{l + 1, b}, Color4B::WHITE, {1, 1}},
                             {{l + 1, b + 1}, Color4B::WHITE, {1, 0}},
                             {{l, b + 1}, Color4B::WHITE, {0, 0}}};
  renderer.drawQuad(texture, corners, BlendMode::Normal);
}

TEST_P(SdlRendererTest, ManyQuadsManyBatchesAndOtherTrianglesInOneFrame) {
  Renderer& renderer = window->renderer();
  const Color4B red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
  RefPtr<Texture> a = renderer.createTexture(solidImage(2, 2, red));
  RefPtr<Texture> b = renderer.createTexture(solidImage(2, 2, green));
  // A few quads first, then every pixel of the window as a quad of its own in one batch.
  frame(Color4B::BLACK, [&](Renderer& r) {
    for (int i = 0; i < 8; ++i) drawPixel(r, a.get(), i, 0);
  });
  const Image full = frame(Color4B::BLACK, [&](Renderer& r) {
    // 64 * 64 = 4096 quads, or 16384 vertices, straight after a frame of only 8, so any storage
    // sized for that one has to grow. i % kSide is the column and i / kSide the row from the
    // bottom.
    for (int i = 0; i < kSide * kSide; ++i) drawPixel(r, a.get(), i % kSide, i / kSide);
  });
  EXPECT_EQ(renderer.lastFrameStats().batches, 1);
  // The corners include the first and the last quad drawn, so a batch cut short would show at (63,
  // 63).
  for (auto [x, y] : {std::pair{0, 0}, std::pair{63, 0}, std::pair{0, 63}, std::pair{63, 63}}) {
    expectNear(pixelAt(full, x, y), red,
               "pixel quad " + std::to_string(x) + "," + std::to_string(y));
  }

  // Rows of the two textures in turn, one batch each, then quads and other triangles together.
  const Vertex fan[4] = {
      {{0, 0}, blue, {}}, {{8, 0}, blue, {}}, {{8, 8}, blue, {}}, {{0, 8}, blue, {}}};
  // Two triangles that share the diagonal from corner 0 to corner 2 and together fill the square
  // from (0, 0) to (8, 8).
  const int fanIndices[6] = {2, 3, 0, 1, 2, 0};
  const Image rows = frame(Color4B::BLACK, [&](Renderer& r) {
    // Starts at row 8 to leave the rows below free for the quad and the triangles.
    for (int y = 8; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) drawPixel(r, (y % 2 ? b : a).get(), x, y);
    }
    drawPixel(r, nullptr, 20, 2);
    r.drawTriangles(nullptr, fan, fanIndices, BlendMode::Normal);
  });
  // Rows 8 to 63 change texture each time and make 56 batches. The white quad and the triangles
  // both have no texture and the same blend mode, so they share one more: 57.
  EXPECT_EQ(renderer.lastFrameStats().batches, kSide - 8 + 1);
  expectNear(pixelAt(rows, 30, 10), red, "an even row");
  expectNear(pixelAt(rows, 30, 11), green, "an odd row");
  expectNear(pixelAt(rows, 4, 4), blue, "the triangles");
  expectNear(pixelAt(rows, 20, 2), Color4B::WHITE, "the quad before them");
  expectNear(pixelAt(rows, 30, 4), Color4B::BLACK, "beside them");
}

TEST_P(SdlRendererTest, BadRequestsAreLoggedAndRefused) {
  Renderer& renderer = window->renderer();
  // Created after the window, so messages from opening it are not captured.
  LogCapture logs;
  // 4 x 4 pixels need 64 bytes, and there are only 10.
  EXPECT_EQ(renderer.createTexture(Image{4, 4, std::vector<uint8_t>(10)}), nullptr);
  EXPECT_EQ(renderer.createTexture(Image{}), nullptr);
  EXPECT_EQ(renderer.createRenderTarget(0, 16), nullptr);
  RefPtr<Texture> plain = renderer.createTexture(solidImage(2, 2, Color4B::WHITE));
  // Only the screen and render targets can be read; this is an ordinary texture.
  EXPECT_FALSE(renderer.readPixels(plain.get()));
  EXPECT_FALSE(renderer.updateTexture(*plain, Image{3, 3, {}}));
  // One line for each of the five refusals.
  EXPECT_EQ(logs.count(LogLevel::Error, "sdl", "renderer: "), 5u) << logs.text();
}

TEST_P(SdlRendererTest, ReadingTheScreenBeforeAnyFrameOrWithoutKeptFramesIsRefused) {
  Renderer& renderer = window->renderer();
  LogCapture logs;
  EXPECT_FALSE(renderer.readPixels(nullptr));
  // Frames are still kept here, so the read inside frame succeeds and adds no error.
  frame(Color4B::BLACK, [](Renderer&) {});
  window->renderer().setKeepFrames(false);
  EXPECT_FALSE(renderer.readPixels(nullptr)) << "the kept frame is dropped";
  renderer.beginFrame(Color4B::WHITE);
  renderer.endFrame();
  EXPECT_FALSE(renderer.readPixels(nullptr));
  // The three refusals: before the first frame, after the kept copy was dropped, and after a frame
  // drawn while none was kept.
  EXPECT_EQ(logs.count(LogLevel::Error, "sdl", "no screen frame to read"), 3u) << logs.text();
}

TEST_P(SdlRendererTest, TextureKeptPastItsRendererIsHarmless) {
  RefPtr<Texture> texture = window->renderer().createTexture(solidImage(2, 2, Color4B::WHITE));
  // Destroys the renderer while the texture is still referenced. The size must stay readable, and
  // the last reference is let go only at the end of the test, when there is no renderer left.
  window.reset();
  EXPECT_EQ(texture->width(), 2);
}

INSTANTIATE_TEST_SUITE_P(Drivers, SdlRendererTest,
                         ::testing::Values(WindowRendererKind::Gl, WindowRendererKind::Sdl,
                                           WindowRendererKind::Software),
                         [](const auto& info) { return kindName(info.param); });

TEST(SdlWindow, OurGlRendererFallsBackToSdlsWhenTheGlContextIsRefused) {
  // No context of an OpenGL version that does not exist; SDL's renderer asks for its own. GL
  // attributes need SDL's video, which the first window starts.
  ASSERT_NE(SdlWindow::create({.width = kSide, .height = kSide, .headless = true}), nullptr);
  // SDL keeps these attributes for the whole process and uses them for each GL context created
  // from now on.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 99);
  LogCapture logs;
  auto window = SdlWindow::create(
      {.width = kSide, .height = kSide, .headless = true, .renderer = WindowRendererKind::Gl});
  // Reset before the first check that can leave the test, or later windows would ask for version
  // 99 as well.
  SDL_GL_ResetAttributes();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->renderer().driverName(), "opengl");
  // A warning and not an error, since the window still opens and draws.
  EXPECT_EQ(logs.count(LogLevel::Warning, "sdl", "OpenGL unusable"), 1u) << logs.text();
  RefPtr<Texture> texture = window->renderer().createTexture(solidImage(2, 2, Color4B::WHITE));
  Renderer& renderer = window->renderer();
  renderer.beginFrame(Color4B::BLACK);
  drawSquare(renderer, texture.get(), {32, 32}, 16, 0, {0, 255, 0, 255});
  renderer.endFrame();
  std::optional<Image> image = renderer.readPixels(nullptr);
  ASSERT_TRUE(image);
  expectNear(pixelAt(*image, 32, 32), {0, 255, 0, 255}, "drawn by the fallback");
}

TEST(SdlWindow, OurGlRendererDrawsOnOpenGlEsToo) {
  // This window is there only to start SDL's video, which the attributes need, and is gone again
  // by the next line.
  ASSERT_NE(SdlWindow::create({.width = kSide, .height = kSide, .headless = true}), nullptr);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  auto window = SdlWindow::create(
      {.width = kSide, .height = kSide, .headless = true, .renderer = WindowRendererKind::Gl});
  SDL_GL_ResetAttributes();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->renderer().driverName(), "gles");
  Renderer& renderer = window->renderer();
  RefPtr<Texture> texture = renderer.createTexture(quadrantImage());
  RefPtr<Texture> target = renderer.createRenderTarget(32, 32);
  ASSERT_TRUE(texture && target);
  renderer.beginFrame(Color4B::BLACK);
  renderer.beginRenderTarget(target.get(), Color4B::TRANSPARENT);
  drawSquare(renderer, texture.get(), {16, 16}, 32, 0, Color4B::WHITE);
  renderer.endRenderTarget();
  // The picture passes through a target before it reaches the screen, so a flip in either pass
  // would show: upside down, the top left would be blue instead of red.
  drawSquare(renderer, target.get(), {32, 32}, 32, 0, Color4B::WHITE);
  renderer.endFrame();
  std::optional<Image> image = renderer.readPixels(nullptr);
  ASSERT_TRUE(image);
  expectNear(pixelAt(*image, 24, 40), {255, 0, 0, 255}, "top left, through a render target");
  expectNear(pixelAt(*image, 40, 24), Color4B::WHITE, "bottom right, through a render target");
}

TEST(SdlWindow, RefusesEmptyAndHugeSizes) {
  for (auto [width, height] :
       {std::pair{0, 768}, std::pair{1024, 0}, std::pair{-5, 5}, std::pair{100000, 10}}) {
    // A new capture for each size, so that the count of one is not added to the next.
    LogCapture logs;
    EXPECT_EQ(SdlWindow::create({.width = width, .height = height, .headless = true}), nullptr)
        << width << "x" << height;
    EXPECT_EQ(logs.count(LogLevel::Error, "sdl", "window: refused"), 1u) << width << "x" << height;
  }
}

}  // namespace
}  // namespace engine
