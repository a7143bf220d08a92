#pragma once
// Seeing what is drawn without a backend: nodes that note their name when drawn, and a renderer
// that accepts every call and draws nothing.
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/Renderer.h"

namespace engine::testing {

class NamedNode : public Node {
 public:
  NamedNode(std::string name, std::vector<std::string>& drawn)
      : label_(std::move(name)), drawn_(drawn) {}
  void draw(Renderer&, const AffineTransform&, const Color4B&) override {
    drawn_.push_back(label_);
  }

 private:
  std::string label_;
  std::vector<std::string>& drawn_;
};

class InertRenderer : public Renderer {
 public:
  RefPtr<Texture> createTexture(const Image&) override { return nullptr; }
  bool updateTexture(Texture&, const Image&) override { return false; }
  RefPtr<Texture> createRenderTarget(int, int) override { return nullptr; }
  std::optional<Image> readPixels(const Texture*) override { return std::nullopt; }

 protected:
  void bindTarget(Texture*, std::optional<Color4B>) override {}
  void drawBatch(const DrawBatch&) override {}
  void present() override {}
};

// Keeps every batch the renderer hands over (textures and corners), one frame at a time.
class CapturingRenderer : public InertRenderer {
 public:
  struct Batch {
    const Texture* texture;
    std::vector<Vertex> vertices;
  };
  std::vector<Batch> batches;

 protected:
  void drawBatch(const DrawBatch& batch) override {
    batches.push_back({batch.texture, {batch.vertices.begin(), batch.vertices.end()}});
  }
};

}  // namespace engine::testing
