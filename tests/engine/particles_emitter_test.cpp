/*
 * Steps a ParticleEmitter by hand with fixed time steps and compares its particles with values
 * worked out from the definition. The tests cover repeatability by seed, the emission rate and its
 * end, the particle cap, both motion modes, and the change of size and colour over a life. The
 * motion and colour tests use a single long-lived particle, so that index 0 stays the same
 * particle throughout.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/ParticleEmitter.h"

namespace engine {
namespace {

// The numbers fit together: 200 per second for 0.25 s gives 50 particles, just the maximum. Lives
// range from 0.5 to 1.1 s, and an angle variance of 180 covers every direction.
ParticleDefinition burst() {
  ParticleDefinition d;
  d.maxParticles = 50;
  d.duration = 0.25f;
  d.emissionRate = 200;
  d.life = 0.8f;
  d.lifeVariance = 0.3f;
  d.angleVariance = 180;
  d.speed = 200;
  d.speedVariance = 60;
  d.gravityY = -300;
  d.startSize = 30;
  d.startSizeVariance = 10;
  d.endSize = 5;
  d.startColorVariance = {0.2f, 0.2f, 0.2f, 0};
  d.endColor.a = 0;
  return d;
}

// Rounds the step count, because a float quotient such as 0.3 / 0.01 may fall just below the whole
// number and truncation would lose a step.
void run(ParticleEmitter& emitter, float seconds, float dt) {
  const long steps = std::lround(seconds / dt);
  for (long i = 0; i < steps; ++i) emitter.update(dt);
}

// Compares exactly, without tolerance, since a replay from the same seed must repeat the same
// arithmetic. The size check comes first so that both lists can be indexed together.
bool sameParticles(const ParticleEmitter& a, const ParticleEmitter& b) {
  if (a.particles().size() != b.particles().size()) return false;
  for (size_t i = 0; i < a.particles().size(); ++i) {
    const Particle& p = a.particles()[i];
    const Particle& q = b.particles()[i];
    if (p.position != q.position || p.size != q.size || p.color.r != q.color.r ||
        p.timeToLive != q.timeToLive) {
      return false;
    }
  }
  return true;
}

TEST(ParticleEmitter, TheSameSeedReplaysExactly) {
  ParticleEmitter first(burst(), 7), second(burst(), 7), other(burst(), 8);
  for (int frame = 0; frame < 30; ++frame) {
    first.update(1 / 60.0f);
    second.update(1 / 60.0f);
    other.update(1 / 60.0f);
    ASSERT_TRUE(sameParticles(first, second)) << "frame " << frame;
  }
  EXPECT_FALSE(sameParticles(first, other)) << "another seed gives another effect";
  // Both emitters have the same history up to here, so they must also stay equal after a restart,
  // now over 9 steps of 1/30 s.
  first.restart();
  second.restart();
  run(first, 0.3f, 1 / 30.0f);
  run(second, 0.3f, 1 / 30.0f);
  EXPECT_TRUE(sameParticles(first, second));
}

TEST(ParticleEmitter, EmitsAtItsRateForItsDurationThenFinishes) {
  ParticleDefinition d = burst();
  // Without variance every particle lives exactly 1 s, so none dies before the count is compared
  // at 0.8 s. The last is born by about 0.25 s and is gone well before the final check at 1.4 s.
  d.lifeVariance = 0;
  d.life = 1;
  ParticleEmitter emitter(d, 1);
  run(emitter, 0.1f, 0.01f);
  EXPECT_NEAR(static_cast<double>(emitter.particles().size()), 20, 1) << "200 per second";
  run(emitter, 0.2f, 0.01f);
  EXPECT_FALSE(emitter.isActive()) << "a 0.25 s effect stops emitting";
  EXPECT_LE(emitter.particles().size(), 50u);
  const size_t born = emitter.particles().size();
  run(emitter, 0.5f, 0.01f);
  EXPECT_EQ(emitter.particles().size(), born) << "no new particles after the duration";
  run(emitter, 0.6f, 0.01f);
  EXPECT_TRUE(emitter.isFinished()) << "every particle dies within its life";
}

TEST(ParticleEmitter, NeverHoldsMoreThanMaxParticlesAndForeverKeepsEmitting) {
  ParticleDefinition d = burst();
  // A negative duration means that emission goes on until stop is called.
  d.duration = -1;
  d.emissionRate = 1000;
  d.maxParticles = 30;
  ParticleEmitter emitter(d, 3);
  // At 1000 per second, 5 s make 5000 particles due in one update, against room for 30.
  emitter.update(5.0f);  // one long frame must not overfill either
  EXPECT_LE(emitter.particles().size(), 30u);
  for (int frame = 0; frame < 600; ++frame) {
    emitter.update(1 / 60.0f);
    ASSERT_LE(emitter.particles().size(), 30u);
  }
  EXPECT_TRUE(emitter.isActive());
  EXPECT_GT(emitter.particles().size(), 20u);
  emitter.stop();
  // The longest life is 1.1 s, so 2 s after stop nothing can be left.
  run(emitter, 2.0f, 1 / 60.0f);
  EXPECT_TRUE(emitter.isFinished());
}

TEST(ParticleEmitter, GravityModeMovesAlongItsVelocityAndFallsWithGravity) {
  ParticleDefinition d;
  d.maxParticles = 1;
  d.emissionRate = 100;
  d.life = 10;
  d.angle = 0;
  d.speed = 100;
  d.gravityY = -50;
  ParticleEmitter emitter(d, 1);
  // 100 per second for 0.01 s gives exactly the one particle. It already moves in this step, so
  // the expected values below use 1.01 s, not 1 s.
  emitter.update(0.01f);
  ASSERT_EQ(emitter.particles().size(), 1u);
  run(emitter, 1.0f, 0.01f);
  const Particle& p = emitter.particles()[0];
  EXPECT_NEAR(p.position.x, 101, 0.5) << "100 points per second to the right";
  // About -25.5; the wide tolerance leaves room for the error of adding up motion in steps.
  EXPECT_NEAR(p.position.y, -0.5 * 50 * 1.01 * 1.01, 1.0) << "falls as s = g t^2 / 2";
  EXPECT_NEAR(p.velocity.y, -50 * 1.01, 0.1);
}

TEST(ParticleEmitter, RadiusModeCirclesFromStartToEndRadius) {
  ParticleDefinition d;
  d.mode = ParticleDefinition::Mode::Radius;
  d.maxParticles = 1;
  d.emissionRate = 100;
  d.life = 2;
  d.angle = 0;
  d.startRadius = 100;
  d.endRadius = 0;
  d.rotatePerSecond = 90;
  d.sourceX = 10;
  ParticleEmitter emitter(d, 1);
  emitter.update(0.01f);
  run(emitter, 0.99f, 0.01f);
  const Particle& p = emitter.particles()[0];
  EXPECT_NEAR(p.radius, 50, 0.5) << "half its life: half way to the end radius";
  // The circle is centred on the source at x = 10, so that is subtracted before length and angle
  // are measured.
  const Vec2 offset = p.position - Vec2(10, 0);
  EXPECT_NEAR(offset.length(), p.radius, 1e-3);
  EXPECT_NEAR(std::atan2(offset.y, offset.x) * 180 / 3.14159265, 90, 1) << "90 degrees a second";
}

TEST(ParticleEmitter, SizeAndColourReachTheirEndValuesOverTheLife) {
  ParticleDefinition d;
  d.maxParticles = 1;
  d.emissionRate = 100;
  d.life = 1;
  d.startSize = 40;
  d.endSize = 10;
  d.startColor = {1, 0.5f, 0, 1};
  d.endColor = {0, 0.5f, 1, 0};
  ParticleEmitter emitter(d, 1);
  emitter.update(0.01f);
  // 0.01 + 0.49 s is half the life of 1 s, so the size is half way from 40 to 10, at 25, and each
  // changing colour channel is at 0.5.
  run(emitter, 0.49f, 0.01f);
  ASSERT_EQ(emitter.particles().size(), 1u);
  const Particle& p = emitter.particles()[0];
  EXPECT_NEAR(p.size, 25, 0.5);
  EXPECT_NEAR(p.color.r, 0.5, 0.02);
  EXPECT_NEAR(p.color.b, 0.5, 0.02);
  EXPECT_NEAR(p.color.a, 0.5, 0.02);
}

}  // namespace
}  // namespace engine
