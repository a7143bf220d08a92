#include "engine/scene/DrawNode.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Create.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

uint8_t toByte(float unit) {
  return static_cast<uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255));
}

}  // namespace

RefPtr<DrawNode> DrawNode::create() { return engine::create<DrawNode>(); }

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
  if (!(radius > 0) || !std::isfinite(radius)) return;
  const Color4B c{toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
  const Vec2 delta = to - from;
  const float heading = delta.length() > 0 ? std::atan2(delta.y, delta.x) : 0;
  // Enough steps that the rim stays within a tenth of a pixel of the true circle.
  const int steps = std::clamp(static_cast<int>(std::ceil(std::numbers::pi_v<float> *
                                                          std::sqrt(radius / 0.8f))),
                               3, 32);
  const int centre = static_cast<int>(vertices_.size());
  vertices_.push_back({from.lerp(to, 0.5f), c, {}});
  // The rim: a half circle around `to` from the left side to the right side, then one around
  // `from` back to the left side. The stadium is convex, so a fan from its centre fills it.
  for (int cap = 0; cap < 2; ++cap) {
    const Vec2 end = cap == 0 ? to : from;
    const float start = heading + std::numbers::pi_v<float> * (cap == 0 ? 0.5f : -0.5f);
    for (int i = 0; i <= steps; ++i) {
      const float angle = start - std::numbers::pi_v<float> * i / steps;
      vertices_.push_back({end + Vec2(std::cos(angle), std::sin(angle)) * radius, c, {}});
    }
  }
  const int rim = 2 * (steps + 1);
  for (int i = 0; i < rim; ++i) {
    indices_.insert(indices_.end(), {centre, centre + 1 + i, centre + 1 + (i + 1) % rim});
  }
}

void DrawNode::clear() {
  vertices_.clear();
  indices_.clear();
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& world, const Color4B& color) {
  if (indices_.empty()) return;
  scratch_.resize(vertices_.size());
  for (size_t i = 0; i < vertices_.size(); ++i) {
    const Vertex& v = vertices_[i];
    scratch_[i] = {world.apply(v.position),
                   {static_cast<uint8_t>(v.color.r * color.r / 255),
                    static_cast<uint8_t>(v.color.g * color.g / 255),
                    static_cast<uint8_t>(v.color.b * color.b / 255),
                    static_cast<uint8_t>(v.color.a * color.a / 255)},
                   {}};
  }
  renderer.drawTriangles(nullptr, scratch_, indices_, BlendMode::Normal);
}

}  // namespace engine
