/*
 * Puts a particle effect into the node tree: create() reads and parses a definition and gets its
 * texture, and init() builds the emitter. From then on update() advances the emitter and draw()
 * turns its living particles into one batch of triangles. emitter_ is empty until init() has run,
 * and update(), draw() and the accessors use it unchecked, so init() must come first.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

constexpr float kRadians = 3.14159265358979f / 180.0f;

// Scales a tint by a particle's channel: 0.5 with a tint of 255 gives 127.5, rounded to 128.
uint8_t channel(float unit, uint8_t tint) {
  return static_cast<uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * tint));
}

}  // namespace

RefPtr<ParticleSystem> ParticleSystem::create(std::string_view plistFile) {
  // Takes one number from the shared source even when the file then fails to load.
  return create(plistFile, Random::shared().next());
}

RefPtr<ParticleSystem> ParticleSystem::create(std::string_view plistFile, uint32_t seed) {
  const int length = static_cast<int>(plistFile.size());
  Runtime* runtime = Runtime::getInstance();
  const std::optional<std::vector<uint8_t>> bytes = runtime->getFileUtils().readFile(plistFile);
  if (!bytes) {
    Log::warning("particles: cannot read %.*s", length, plistFile.data());
    return nullptr;
  }
  // A view into bytes, not a copy, so bytes must outlive the parse.
  const std::string_view xml(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  const std::optional<ParticleDefinition> definition = ParticleDefinition::parse(xml, plistFile);
  if (!definition) return nullptr;
  RefPtr<Texture> texture;
  if (definition->textureFileName.empty()) {
    Log::warning("particles %.*s: no textureFileName; drawing plain squares", length,
                 plistFile.data());
  } else {
    texture = runtime->getTextureCache().addImage(definition->textureFileName);
  }
  return engine::create<ParticleSystem>(*definition, std::move(texture), seed,
                                        std::string(plistFile));
}

RefPtr<ParticleSystem> ParticleSystem::createWithDefinition(const ParticleDefinition& definition,
                                                            RefPtr<Texture> texture,
                                                            uint32_t seed) {
  return engine::create<ParticleSystem>(definition, std::move(texture), seed, std::string());
}

bool ParticleSystem::init(const ParticleDefinition& definition, RefPtr<Texture> texture,
                          uint32_t seed, std::string file) {
  if (!Node::init()) return false;
  emitter_.emplace(definition, seed);
  texture_ = std::move(texture);
  autoRemove_ = definition.autoRemoveOnFinish;
  file_ = std::move(file);
  scheduleUpdate();
  return true;
}

void ParticleSystem::update(float dt) {
  emitter_->update(dt);
  // A finished effect without a parent has nothing to leave. The test runs on each update, so it
  // is removed at the first one after it is attached.
  if (autoRemove_ && emitter_->isFinished() && getParent()) {
    // Removing may release the last reference; stay alive until this call returns.
    const RefPtr<ParticleSystem> keepAlive(this);
    removeFromParent();
  }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& world, const Color4B& color) {
  const std::vector<Particle>& particles = emitter_->particles();
  if (particles.empty()) return;
  // The buffers are members so that their memory is reused from frame to frame.
  vertices_.clear();
  indices_.clear();
  for (const Particle& p : particles) {
    const Color4B tint{channel(p.color.r, color.r), channel(p.color.g, color.g),
                       channel(p.color.b, color.b), channel(p.color.a, color.a)};
    if (tint.a == 0 || p.size <= 0) continue;
    const float half = p.size / 2;
    // Spin is clockwise; scene space is y up.
    const float cosR = std::cos(-p.rotation * kRadians) * half;
    const float sinR = std::sin(-p.rotation * kRadians) * half;
    // Vectors from the centre to the middle of the turned square's sides. Size 2 turned by 90
    // degrees gives right (0, -1) and up (1, 0).
    const Vec2 right(cosR, sinR), up(-sinR, cosR);
    const int first = static_cast<int>(vertices_.size());
    vertices_.push_back({world.apply(p.position - right - up), tint, {0, 1}});
    vertices_.push_back({world.apply(p.position + right - up), tint, {1, 1}});
    vertices_.push_back({world.apply(p.position + right + up), tint, {1, 0}});
    vertices_.push_back({world.apply(p.position - right + up), tint, {0, 0}});
    // Two triangles sharing the diagonal from first to first + 2; the second square in the batch
    // gets 4, 5, 6 and 4, 6, 7.
    indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  }
  // Particles may be alive and yet all skipped as transparent or without size.
  if (indices_.empty()) return;
  const BlendMode blend = emitter_->definition().blend == ParticleDefinition::Blend::Additive
                              ? BlendMode::Additive
                              : BlendMode::Normal;
  renderer.drawTriangles(texture_.get(), vertices_, indices_, blend);
}

}  // namespace engine
