#pragma once
// The simulation of one particle effect, without drawing: emits particles at the definition's
// rate for its duration and moves them each step. ParticleSystem wraps it in a node and draws it.
//
// Each step: while emitting, particles are born (rate * dt of them, the fraction carried to the
// next step, never more than maxParticles alive); then every particle ages by dt and moves:
//   gravity mode:  velocity += (gravity + radial * radialAccel + tangent * tangentialAccel) * dt
//                  position += velocity * dt
//   radius mode:   angle += angularSpeed * dt,  radius += deltaRadius * dt,
//                  position = centre + (cos angle, sin angle) * radius
// Size, spin and colour move linearly from their start to their end value over the particle's
// life. Positions are in the emitter's space (the node's), relative to its origin.
//
// Every random value comes from the emitter's own source, seeded at creation, so the same seed
// and the same steps give the same particles.
#include <cstdint>
#include <vector>

#include "engine/assets/ParticleDefinition.h"
#include "engine/base/Random.h"
#include "engine/base/Vec2.h"

namespace engine {

struct Particle {
  Vec2 position;
  float timeToLive = 0;
  float size = 0, deltaSize = 0;
  float rotation = 0, deltaRotation = 0;  // degrees, clockwise
  ParticleColor color, deltaColor;
  // Gravity mode.
  Vec2 velocity;
  float radialAccel = 0, tangentialAccel = 0;
  // Radius mode: circles `centre` (radians, radians per second, points).
  Vec2 centre;
  float angle = 0, angularSpeed = 0, radius = 0, deltaRadius = 0;
};

class ParticleEmitter {
 public:
  ParticleEmitter(const ParticleDefinition& definition, uint32_t seed);

  // Advances the effect by dt seconds (negative dt counts as 0).
  void update(float dt);
  // Stops emitting; living particles play out.
  void stop();
  // Removes every particle and starts emitting again from the beginning (same random stream).
  void restart();

  // Still emitting (a duration of -1 emits until stop()).
  bool isActive() const { return active_; }
  // Emission is over and the last particle has died.
  bool isFinished() const { return !active_ && particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }
  const ParticleDefinition& definition() const { return definition_; }

 private:
  void emit();
  void move(Particle& particle, float dt) const;
  // base + variance * spread() per channel, clamped to 0..1.
  ParticleColor spreadColor(const ParticleColor& base, const ParticleColor& variance);
  // Uniform in [-1, 1].
  float spread() { return static_cast<float>(random_.nextUnit() * 2.0 - 1.0); }

  ParticleDefinition definition_;
  Random random_;
  std::vector<Particle> particles_;
  bool active_ = true;
  float elapsed_ = 0;
  float emitCounter_ = 0;
};

}  // namespace engine
