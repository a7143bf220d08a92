/*
 * Simulates particles from its own copy of a definition: update() adds new ones through emit(),
 * ages and moves each through move(), then erases the dead. emit() turns start and end values into
 * changes per second, so move() needs no record of where a particle began. Random values come
 * through spread(), so the number and order of its calls decide the replay; adding or reordering
 * one changes what a seed produces.
 */
#include "engine/scene/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kRadians = 3.14159265358979f / 180.0f;

ParticleColor clampColor(ParticleColor c) {
  return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
          std::clamp(c.a, 0.0f, 1.0f)};
}

}  // namespace

ParticleEmitter::ParticleEmitter(const ParticleDefinition& definition, uint32_t seed)
    : definition_(definition), random_(seed) {
  particles_.reserve(static_cast<size_t>(definition_.maxParticles));
}

void ParticleEmitter::stop() {
  active_ = false;
  emitCounter_ = 0;
}

void ParticleEmitter::restart() {
  particles_.clear();
  active_ = true;
  elapsed_ = 0;
  emitCounter_ = 0;
}

void ParticleEmitter::update(float dt) {
  // Written as a negation so that NaN is refused along with zero and negative steps.
  if (!(dt > 0)) return;
  const size_t limit = static_cast<size_t>(definition_.maxParticles);
  const float rate = definition_.rate();
  if (active_ && rate > 0) {
    const float interval = 1.0f / rate;
    // emitCounter_ is unspent time. The cap stops a long frame from piling up births: at rate 10
    // and limit 5, a step of 1 s counts as 0.6 s, which fills five free places and leaves about
    // 0.1 s.
    emitCounter_ = std::min(emitCounter_ + dt, interval * static_cast<float>(limit + 1));
    while (particles_.size() < limit && emitCounter_ >= interval) {
      emit();
      emitCounter_ -= interval;
    }
    // While full, at most one birth is kept waiting, so places that free up refill at the normal
    // rate instead of in a burst.
    if (particles_.size() >= limit) emitCounter_ = std::min(emitCounter_, interval);
  }
  if (active_) {
    elapsed_ += dt;
    // Tested after the births, so a duration of 0 still emits for one step. A negative duration
    // does not end by itself.
    if (definition_.duration >= 0 && elapsed_ >= definition_.duration) stop();
  }
  for (Particle& particle : particles_) move(particle, dt);
  std::erase_if(particles_, [](const Particle& p) { return p.timeToLive <= 0; });
}

void ParticleEmitter::emit() {
  const ParticleDefinition& d = definition_;
  Particle p;
  // A lifetime of 0 is allowed: the particle is erased in the same update(). The rates below
  // divide by life, which is held at 1e-4 or more.
  p.timeToLive = std::max(0.0f, d.life + d.lifeVariance * spread());
  p.position = {d.sourceX + d.positionVarianceX * spread(),
                d.sourceY + d.positionVarianceY * spread()};
  const ParticleColor start = spreadColor(d.startColor, d.startColorVariance);
  const ParticleColor end = spreadColor(d.endColor, d.endColorVariance);
  const float life = std::max(p.timeToLive, 1e-4f);
  p.color = start;
  p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                  (end.a - start.a) / life};

  p.size = std::max(0.0f, d.startSize + d.startSizeVariance * spread());
  // A negative end size keeps the starting size for the whole life, and no random value is drawn
  // for it.
  if (d.endSize < 0) {
    p.deltaSize = 0;
  } else {
    const float endSize = std::max(0.0f, d.endSize + d.endSizeVariance * spread());
    p.deltaSize = (endSize - p.size) / life;
  }
  p.rotation = d.startSpin + d.startSpinVariance * spread();
  const float endSpin = d.endSpin + d.endSpinVariance * spread();
  p.deltaRotation = (endSpin - p.rotation) / life;

  const float angle = (d.angle + d.angleVariance * spread()) * kRadians;
  if (d.mode == ParticleDefinition::Mode::Gravity) {
    const float speed = d.speed + d.speedVariance * spread();
    p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
    p.radialAccel = d.radialAccel + d.radialAccelVariance * spread();
    p.tangentialAccel = d.tangentialAccel + d.tangentialAccelVariance * spread();
  } else {
    const float startRadius = d.startRadius + d.startRadiusVariance * spread();
    const float endRadius =
        d.endRadius < 0 ? startRadius : d.endRadius + d.endRadiusVariance * spread();
    p.radius = startRadius;
    p.deltaRadius = (endRadius - startRadius) / life;
    // The spawn point becomes the centre of the circle; position then moves out to the starting
    // radius.
    p.centre = p.position;
    p.angle = angle;
    p.angularSpeed = (d.rotatePerSecond + d.rotatePerSecondVariance * spread()) * kRadians;
    p.position = p.centre + Vec2(std::cos(angle), std::sin(angle)) * startRadius;
  }
  particles_.push_back(p);
}

ParticleColor ParticleEmitter::spreadColor(const ParticleColor& base,
                                           const ParticleColor& variance) {
  // Braced initialisers evaluate in order, so the stream draws r, g, b, a every time.
  return clampColor({base.r + variance.r * spread(), base.g + variance.g * spread(),
                     base.b + variance.b * spread(), base.a + variance.a * spread()});
}

void ParticleEmitter::move(Particle& p, float dt) const {
  const float step = std::min(dt, p.timeToLive);
  p.timeToLive -= dt;
  if (p.timeToLive <= 0) return;
  const ParticleDefinition& d = definition_;
  if (d.mode == ParticleDefinition::Mode::Gravity) {
    // radial points away from the emitter's origin, not the spawn point, and is zero exactly at
    // the origin to avoid dividing by zero. tangent is radial turned 90 degrees counterclockwise:
    // (1, 0) gives (0, 1).
    const float length = p.position.length();
    const Vec2 radial = length > 0 ? p.position / length : Vec2();
    const Vec2 tangent(-radial.y, radial.x);
    const Vec2 accel =
        Vec2(d.gravityX, d.gravityY) + radial * p.radialAccel + tangent * p.tangentialAccel;
    // Velocity changes first, so the position below already moves with the new velocity.
    p.velocity += accel * step;
    p.position += p.velocity * step;
  } else {
    p.angle += p.angularSpeed * step;
    p.radius += p.deltaRadius * step;
    p.position = p.centre + Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
  }
  p.size = std::max(0.0f, p.size + p.deltaSize * step);
  p.rotation += p.deltaRotation * step;
  p.color = clampColor({p.color.r + p.deltaColor.r * step, p.color.g + p.deltaColor.g * step,
                        p.color.b + p.deltaColor.b * step, p.color.a + p.deltaColor.a * step});
}

}  // namespace engine
