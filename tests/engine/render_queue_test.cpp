// The renderer's queue: whatever mix of quads and other triangles is drawn, at whatever depths,
// the batches handed to the backend hold exactly those triangles, in depth order, and draws that
// may be merged are.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/backend/headless/NullTexture.h"
#include "tests/engine/scene_DrawJournal.h"

namespace engine {
namespace {

// One draw call: a quad, or a single triangle, of the texture, at a depth. Each draw's first
// corner carries its own x, so every triangle in the output can be traced to its draw.
struct Draw {
  bool quad;
  int texture;  // 0 or 1
  float z;
};

// The triangles of a batch as the x of their three corners: the index lists resolved.
class TriangleRenderer : public testing::InertRenderer {
 public:
  struct Batch {
    const Texture* texture;
    std::vector<std::vector<float>> triangles;
    const Texture* target = nullptr;  // the render target drawn into, null: the screen
    bool clipped = false;
  };
  std::vector<Batch> batches;

 protected:
  void bindTarget(Texture* target, std::optional<Color4B>) override { target_ = target; }
  void drawBatch(const DrawBatch& batch) override {
    Batch seen{batch.texture, {}, target_, batch.clip.has_value()};
    for (size_t i = 0; i + 2 < batch.indices.size(); i += 3) {
      std::vector<float> corners;
      for (size_t k = 0; k < 3; ++k) {
        corners.push_back(batch.vertices[size_t(batch.indices[i + k])].position.x);
      }
      seen.triangles.push_back(corners);
    }
    batches.push_back(seen);
  }

 private:
  const Texture* target_ = nullptr;
};

Vertex corner(float x) { return {{x, 0}, {255, 255, 255, 255}, {0, 0}}; }

// What a draw must come out as: a quad's two triangles, or the one triangle.
std::vector<std::vector<float>> expectedTriangles(int draw, bool quad) {
  const float base = float(draw) * 10;
  if (quad) return {{base, base + 1, base + 2}, {base, base + 2, base + 3}};
  return {{base, base + 1, base + 2}};
}

struct QueueCase {
  std::string name;
  std::vector<Draw> draws;
  size_t batches;
};

void PrintTo(const QueueCase& c, std::ostream* os) { *os << c.name; }

class RenderQueueTest : public ::testing::TestWithParam<QueueCase> {};

TEST_P(RenderQueueTest, BatchesHoldEveryDrawnTriangleInDepthOrder) {
  const RefPtr<Texture> textures[2] = {makeRef<NullTexture>(Image{1, 1, {0, 0, 0, 0}}, false),
                                       makeRef<NullTexture>(Image{1, 1, {0, 0, 0, 0}}, false)};
  const std::vector<Draw>& draws = GetParam().draws;
  TriangleRenderer renderer;
  renderer.beginFrame({0, 0, 0, 255});
  for (size_t i = 0; i < draws.size(); ++i) {
    const float x = float(i) * 10;
    const Texture* texture = textures[draws[i].texture].get();
    renderer.setGlobalZ(draws[i].z);
    if (draws[i].quad) {
      const Vertex corners[4] = {corner(x), corner(x + 1), corner(x + 2), corner(x + 3)};
      renderer.drawQuad(texture, corners, BlendMode::Normal);
    } else {
      const Vertex corners[3] = {corner(x), corner(x + 1), corner(x + 2)};
      const int indices[3] = {0, 1, 2};
      renderer.drawTriangles(texture, corners, indices, BlendMode::Normal);
    }
  }
  renderer.endFrame();

  // Expected: the draws sorted by depth (stable), their triangles in that order.
  std::vector<size_t> order(draws.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t l, size_t r) { return draws[l].z < draws[r].z; });
  std::vector<std::vector<float>> expected;
  for (const size_t i : order) {
    for (const auto& triangle : expectedTriangles(int(i), draws[i].quad)) {
      expected.push_back(triangle);
    }
  }
  std::vector<std::vector<float>> drawn;
  for (const auto& batch : renderer.batches) {
    drawn.insert(drawn.end(), batch.triangles.begin(), batch.triangles.end());
  }
  EXPECT_EQ(drawn, expected);
  EXPECT_EQ(renderer.batches.size(), GetParam().batches);
  EXPECT_EQ(renderer.lastFrameStats().commands, int(draws.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Mixes, RenderQueueTest,
    ::testing::Values(
        QueueCase{"QuadsOnly", {{true, 0, 0}, {true, 0, 0}, {true, 0, 0}}, 1},
        QueueCase{"TrianglesJoinQuads", {{true, 0, 0}, {true, 0, 0}, {false, 0, 0}}, 1},
        QueueCase{"QuadsJoinTriangles", {{false, 0, 0}, {true, 0, 0}, {true, 0, 0}}, 1},
        QueueCase{"TexturesTakeTurns", {{true, 0, 0}, {true, 1, 0}, {false, 0, 0}}, 3},
        // The depth sort brings the draws of each texture together: one batch per texture.
        QueueCase{"DepthSortMergesQuadsWithTriangles",
                  {{true, 0, 2}, {true, 1, 1}, {false, 0, 2}, {true, 0, 3}, {true, 1, 0}},
                  2},
        QueueCase{"DepthSortMergesQuadCommands", {{true, 0, 1}, {true, 1, 2}, {true, 0, 1}}, 2}),
    [](const auto& info) { return info.param.name; });

// Quads of one texture and depth join the quads before them; a clip or a render target between
// them starts a new batch, and no quad is lost or counted twice on the way.
TEST(RenderQueueRunTest, QuadsJoinOnlyUnderTheSameClipAndTarget) {
  const RefPtr<Texture> texture = makeRef<NullTexture>(Image{1, 1, {0, 0, 0, 0}}, false);
  const RefPtr<Texture> target = makeRef<NullTexture>(Image{1, 1, {0, 0, 0, 0}}, true);
  TriangleRenderer renderer;
  int draws = 0;
  auto quad = [&] {
    const float x = float(draws++) * 10;
    const Vertex corners[4] = {corner(x), corner(x + 1), corner(x + 2), corner(x + 3)};
    renderer.drawQuad(texture.get(), corners, BlendMode::Normal);
  };
  renderer.beginFrame({0, 0, 0, 255});
  quad();
  quad();
  renderer.pushClip(Rect(0, 0, 5, 5));
  quad();
  renderer.popClip();
  quad();
  renderer.beginRenderTarget(target.get(), std::nullopt);
  quad();
  quad();
  renderer.endRenderTarget();
  quad();
  renderer.endFrame();

  struct Expected {
    const Texture* target;
    bool clipped;
    std::vector<int> draws;
  };
  const std::vector<Expected> expected = {{target.get(), false, {4, 5}},
                                          {nullptr, false, {0, 1}},
                                          {nullptr, true, {2}},
                                          {nullptr, false, {3, 6}}};
  ASSERT_EQ(renderer.batches.size(), expected.size());
  for (size_t b = 0; b < expected.size(); ++b) {
    const auto& batch = renderer.batches[b];
    EXPECT_EQ(batch.target, expected[b].target) << "batch " << b;
    EXPECT_EQ(batch.clipped, expected[b].clipped) << "batch " << b;
    std::vector<std::vector<float>> triangles;
    for (const int draw : expected[b].draws) {
      for (const auto& triangle : expectedTriangles(draw, true)) triangles.push_back(triangle);
    }
    EXPECT_EQ(batch.triangles, triangles) << "batch " << b;
  }
  EXPECT_EQ(renderer.lastFrameStats().commands, draws);
}

}  // namespace
}  // namespace engine
