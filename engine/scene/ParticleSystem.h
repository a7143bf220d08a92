#pragma once
// A particle effect in the scene: a ParticleEmitter stepped every frame and drawn as textured,
// tinted, turning squares around the node's origin (particles live in the node's space).
//
// The random stream is the emitter's own, seeded at creation: by default with one draw from the
// engine's random source, so a run with the same seed replays the same particles; tests pass a
// seed. When the definition asks for it (autoRemoveOnFinish), the node removes itself from its
// parent once emission has ended and the last particle has died.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ParticleDefinition.h"
#include "engine/core/Node.h"
#include "engine/render/Texture.h"
#include "engine/render/Vertex.h"
#include "engine/scene/ParticleEmitter.h"

namespace engine {

class ParticleSystem : public Node {
 public:
  // A ".plist" asset and the texture it names (through the texture cache). Null with a log line
  // when the file is missing or holds no particle definition; a missing texture is logged and the
  // particles are drawn as plain coloured squares.
  static RefPtr<ParticleSystem> create(std::string_view plistFile);
  static RefPtr<ParticleSystem> create(std::string_view plistFile, uint32_t seed);
  // texture null: plain coloured squares.
  static RefPtr<ParticleSystem> createWithDefinition(const ParticleDefinition& definition,
                                                     RefPtr<Texture> texture, uint32_t seed);

  ParticleSystem() = default;
  bool init(const ParticleDefinition& definition, RefPtr<Texture> texture, uint32_t seed,
            std::string file);
  std::string className() const override { return "ParticleSystem"; }

  bool isActive() const { return emitter_->isActive(); }
  size_t getParticleCount() const { return emitter_->particles().size(); }
  bool isAutoRemoveOnFinish() const { return autoRemove_; }
  const ParticleEmitter& getEmitter() const { return *emitter_; }
  // The definition's file ("" when made from a definition), for logs and tree dumps.
  const std::string& getFile() const { return file_; }

  void update(float dt) override;
  void draw(Renderer& renderer, const AffineTransform& world, const Color4B& color) override;

 private:
  std::optional<ParticleEmitter> emitter_;
  RefPtr<Texture> texture_;
  bool autoRemove_ = false;
  std::string file_;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine
