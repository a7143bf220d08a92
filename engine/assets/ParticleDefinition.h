#pragma once
// What a particle effect is: the emitter settings read from a ".plist" particle definition (the
// widely used key set: maxParticles, particleLifespan, emitterType, startColorRed, ...). Values
// with a variance spread uniformly over [value - variance, value + variance]. Angles are degrees,
// times seconds, sizes and distances points, colours 0..1. Plain data; ParticleSystem runs it.
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/PropertyList.h"

namespace engine {

struct ParticleColor {
  float r = 1, g = 1, b = 1, a = 1;
};

struct ParticleDefinition {
  enum class Mode { Gravity, Radius };
  enum class Blend { Normal, Additive };

  int maxParticles = 100;  // total particles alive at once
  float duration = -1;     // seconds of emission; -1 emits forever
  float emissionRate = 0;  // particles per second; 0 reads as maxParticles / life
  Mode mode = Mode::Gravity;
  Blend blend = Blend::Additive;
  bool autoRemoveOnFinish = false;
  std::string textureFileName;

  float life = 1, lifeVariance = 0;
  float angle = 90, angleVariance = 0;
  float startSize = 16, startSizeVariance = 0;
  float endSize = -1, endSizeVariance = 0;  // endSize -1: keeps its start size
  float startSpin = 0, startSpinVariance = 0;
  float endSpin = 0, endSpinVariance = 0;
  ParticleColor startColor, startColorVariance{0, 0, 0, 0};
  ParticleColor endColor, endColorVariance{0, 0, 0, 0};
  float sourceX = 0, sourceY = 0;  // emitter offset from the node's origin
  float positionVarianceX = 0, positionVarianceY = 0;

  // Gravity mode.
  float gravityX = 0, gravityY = 0;
  float speed = 0, speedVariance = 0;
  float radialAccel = 0, radialAccelVariance = 0;
  float tangentialAccel = 0, tangentialAccelVariance = 0;
  // Radius mode: particles circle the emitter from startRadius to endRadius.
  float startRadius = 0, startRadiusVariance = 0;
  float endRadius = -1, endRadiusVariance = 0;  // endRadius -1: keeps its start radius
  float rotatePerSecond = 0, rotatePerSecondVariance = 0;

  // The effective emission rate (see emissionRate).
  float rate() const;

  // Reads a definition dict. Wrong or missing values fall back to the defaults above (wrong types
  // log a line); out-of-range counts and lives are clamped so the system stays sound.
  static ParticleDefinition fromPropertyList(const PropertyList& plist);
  // Parses a whole ".plist" document; nullopt (with a log line) when it is no dict.
  static std::optional<ParticleDefinition> parse(std::string_view xml, std::string_view source);
};

}  // namespace engine
