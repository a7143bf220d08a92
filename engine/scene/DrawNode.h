#pragma once
// Vector shapes drawn with the renderer, for lines the game draws at run time (the rubber band
// of join-the-dots). A segment is a thick line with round ends: a stadium shape of the given
// radius around the line, drawn as untextured triangles. Shapes are kept in node space until
// clear().
#include <vector>

#include "engine/base/Color.h"
#include "engine/core/Node.h"
#include "engine/render/Vertex.h"

namespace engine {

class DrawNode : public Node {
 public:
  static RefPtr<DrawNode> create();
  std::string className() const override { return "DrawNode"; }

  // A line from `from` to `to` (node space) of width 2 * radius with round caps; a zero-length
  // segment is a dot.
  void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
  void clear();

  // What is drawn, in node space: three indices per triangle.
  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }

  void draw(Renderer& renderer, const AffineTransform& world, const Color4B& color) override;

 private:
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Vertex> scratch_;
};

}  // namespace engine
