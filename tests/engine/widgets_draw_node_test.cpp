/*
 * Checks the triangles a DrawNode builds for thick line segments, without a scene or renderer. The
 * rim vertices are measured against the ideal segment with distanceToSegment, and the indices are
 * checked to form whole triangles inside the vertex list.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/DrawNode.h"

namespace engine {
namespace {

// Distance from p to the segment a-b.
float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float length2 = ab.dot(ab);
  // Clamping keeps the nearest point between a and b, which is what makes the caps round: for (8,
  // 10) and the segment (10, 10) to (110, 10), t is -0.02, becomes 0, and the distance is 2. A
  // segment of no length would divide by zero, so it uses a.
  const float t = length2 > 0 ? std::clamp((p - a).dot(ab) / length2, 0.0f, 1.0f) : 0;
  return p.distance(a + ab * t);
}

TEST(DrawNode, SegmentIsARoundCappedBandOfItsRadius) {
  struct Case {
    const char* name;
    Vec2 from, to;
    float radius;
  };
  for (const Case& c : {Case{"horizontal", {10, 10}, {110, 10}, 2},
                        Case{"diagonal", {0, 0}, {-30, 40}, 5}, Case{"dot", {7, 7}, {7, 7}, 3}}) {
    auto node = DrawNode::create();
    node->drawSegment(c.from, c.to, c.radius, {0, 0, 0, 1});
    ASSERT_FALSE(node->indices().empty()) << c.name;
    ASSERT_EQ(node->indices().size() % 3, 0u) << c.name;
    float farthest = 0;
    for (size_t i = 1; i < node->vertices().size(); ++i) {  // [0] is the centre
      const float d = distanceToSegment(node->vertices()[i].position, c.from, c.to);
      EXPECT_NEAR(d, c.radius, 1e-3) << c.name << " rim vertex " << i;
      farthest = std::max(farthest, d);
    }
    for (int index : node->indices()) {
      ASSERT_GE(index, 0);
      ASSERT_LT(index, static_cast<int>(node->vertices().size()));
    }
    // Colours go in as fractions and are stored as bytes, so alpha 1 becomes 255.
    EXPECT_EQ(node->vertices()[0].color, Color4B(0, 0, 0, 255)) << c.name;
  }
}

TEST(DrawNode, ClearRemovesEverySegmentAndBadRadiiDrawNothing) {
  auto node = DrawNode::create();
  node->drawSegment({0, 0}, {10, 0}, 2, {1, 1, 1, 1});
  node->drawSegment({0, 0}, {0, 10}, 2, {1, 1, 1, 1});
  node->clear();
  EXPECT_TRUE(node->vertices().empty());
  EXPECT_TRUE(node->indices().empty());
  // The segment itself is valid, so the radius is the sole reason to draw nothing. NaN and
  // infinity are tried because they would spread into the vertex positions.
  for (float radius : {0.0f, -1.0f, NAN, INFINITY}) node->drawSegment({0, 0}, {5, 5}, radius, {});
  EXPECT_TRUE(node->indices().empty());
}

}  // namespace
}  // namespace engine
