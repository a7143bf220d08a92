// The fill counted for triangles: their area inside the target and its clip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/CoveredArea.h"

namespace engine {
namespace {

struct AreaCase {
  std::string name;
  std::vector<Vec2> quad;  // bottom-left, bottom-right, top-right, top-left
  Rect bounds;
  double area;
};

TEST(CoveredArea, QuadsInsidePartlyOutsideAndTurned) {
  const AreaCase cases[] = {
      {"inside", {{10, 10}, {30, 10}, {30, 20}, {10, 20}}, {0, 0, 100, 100}, 200},
      {"half off the left edge", {{-10, 0}, {10, 0}, {10, 10}, {-10, 10}}, {0, 0, 100, 100}, 100},
      {"over every edge", {{-50, -50}, {150, -50}, {150, 150}, {-50, 150}}, {0, 0, 100, 80}, 8000},
      {"wholly outside", {{200, 200}, {210, 200}, {210, 210}, {200, 210}}, {0, 0, 100, 100}, 0},
      // A square of side 10 turned 45 degrees, its corners on the axes through (50, 50).
      {"turned",
       {{50, 50 - 7.0710678f}, {57.0710678f, 50}, {50, 57.0710678f}, {42.928932f, 50}},
       {0, 0, 100, 100},
       100},
      // The same square cut through its middle by the clip's top edge.
      {"turned and cut",
       {{50, 50 - 7.0710678f}, {57.0710678f, 50}, {50, 57.0710678f}, {42.928932f, 50}},
       {0, 0, 100, 50},
       50},
  };
  const std::vector<int> indices = {0, 1, 2, 0, 2, 3};
  for (const AreaCase& c : cases) {
    std::vector<Vertex> vertices;
    for (Vec2 corner : c.quad) vertices.push_back({corner, Color4B::WHITE, {0, 0}});
    EXPECT_NEAR(coveredArea(vertices, indices, c.bounds), c.area, 1e-3) << c.name;
  }
}

TEST(CoveredArea, OverlapsCountOnceForEachTriangle) {
  const std::vector<Vertex> vertices = {{{0, 0}, Color4B::WHITE, {0, 0}},
                                        {{10, 0}, Color4B::WHITE, {0, 0}},
                                        {{0, 10}, Color4B::WHITE, {0, 0}}};
  EXPECT_NEAR(coveredArea(vertices, std::vector<int>{0, 1, 2, 0, 2, 1}, {0, 0, 50, 50}), 100, 1e-6);
}

}  // namespace
}  // namespace engine
