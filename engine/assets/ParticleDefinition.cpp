/*
 * Turns a parsed plist dict into emitter settings whose numbers are finite and bounded. parse()
 * reads the document, insists on a dict at the top and hands it to fromPropertyList(), which
 * starts from a default definition and overwrites it field by field, with the field's current
 * value as the fallback for its key. Float and colour values pass through readFloat(). rate()
 * later derives the emission rate from the stored fields.
 */
#include "engine/assets/ParticleDefinition.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace {

// More than this is a broken file, not an effect.
constexpr int kParticleLimit = 10000;

// Limits the value to the range -1e9..1e9 before narrowing, since converting a double outside
// float's range is undefined. A stored 1e12 becomes 1e9; a NaN or an infinity gives the fallback.
float readFloat(const PropertyList& plist, std::string_view key, float fallback) {
  const double value = plist.number(key, fallback);
  return std::isfinite(value) ? static_cast<float>(std::clamp(value, -1e9, 1e9)) : fallback;
}

// Builds four keys from one prefix: "startColor" gives "startColorRed" through "startColorAlpha".
// Channels fall back one by one, so a file that sets just red keeps the default green, blue and
// alpha.
ParticleColor readColor(const PropertyList& plist, std::string_view prefix,
                        ParticleColor fallback) {
  const std::string base(prefix);
  return {readFloat(plist, base + "Red", fallback.r), readFloat(plist, base + "Green", fallback.g),
          readFloat(plist, base + "Blue", fallback.b),
          readFloat(plist, base + "Alpha", fallback.a)};
}

}  // namespace

// A positive emissionRate wins. Otherwise the rate is the one that replaces particles as they die:
// 100 particles living 2 seconds need 50 per second. The floor of 0.001 prevents a division by
// zero when life is 0.
float ParticleDefinition::rate() const {
  if (emissionRate > 0) return emissionRate;
  return static_cast<float>(maxParticles) / std::max(life, 0.001f);
}

ParticleDefinition ParticleDefinition::fromPropertyList(const PropertyList& p) {
  ParticleDefinition d;
  // Clamped while still a double, because casting an out-of-range double to int is undefined.
  // 250.9 becomes 250, -5 becomes 0 and 50000 becomes 10000.
  const double count = p.number("maxParticles", d.maxParticles);
  d.maxParticles = static_cast<int>(std::clamp(count, 0.0, static_cast<double>(kParticleLimit)));
  d.duration = readFloat(p, "duration", d.duration);
  // A negative rate becomes 0, which rate() takes as a request to derive it.
  d.emissionRate = std::max(0.0f, readFloat(p, "emissionRate", d.emissionRate));
  // Exactly 1 selects Radius; an absent key or another number means Gravity.
  d.mode = p.number("emitterType", 0) == 1 ? Mode::Radius : Mode::Gravity;
  // GL_ONE as destination factor is the additive look; anything else blends normally.
  d.blend = p.number("blendFuncDestination", 1) == 1 ? Blend::Additive : Blend::Normal;
  d.autoRemoveOnFinish = p.boolean("autoRemoveOnFinish", d.autoRemoveOnFinish);
  d.textureFileName = p.string("textureFileName", "");

  d.life = std::max(0.0f, readFloat(p, "particleLifespan", d.life));
  d.lifeVariance = readFloat(p, "particleLifespanVariance", d.lifeVariance);
  d.angle = readFloat(p, "angle", d.angle);
  d.angleVariance = readFloat(p, "angleVariance", d.angleVariance);
  d.startSize = readFloat(p, "startParticleSize", d.startSize);
  d.startSizeVariance = readFloat(p, "startParticleSizeVariance", d.startSizeVariance);
  d.endSize = readFloat(p, "finishParticleSize", d.endSize);
  d.endSizeVariance = readFloat(p, "finishParticleSizeVariance", d.endSizeVariance);
  d.startSpin = readFloat(p, "rotationStart", d.startSpin);
  d.startSpinVariance = readFloat(p, "rotationStartVariance", d.startSpinVariance);
  d.endSpin = readFloat(p, "rotationEnd", d.endSpin);
  d.endSpinVariance = readFloat(p, "rotationEndVariance", d.endSpinVariance);
  d.startColor = readColor(p, "startColor", d.startColor);
  d.startColorVariance = readColor(p, "startColorVariance", d.startColorVariance);
  d.endColor = readColor(p, "finishColor", d.endColor);
  d.endColorVariance = readColor(p, "finishColorVariance", d.endColorVariance);
  d.sourceX = readFloat(p, "sourcePositionx", d.sourceX);
  d.sourceY = readFloat(p, "sourcePositiony", d.sourceY);
  d.positionVarianceX = readFloat(p, "sourcePositionVariancex", d.positionVarianceX);
  d.positionVarianceY = readFloat(p, "sourcePositionVariancey", d.positionVarianceY);

  d.gravityX = readFloat(p, "gravityx", d.gravityX);
  d.gravityY = readFloat(p, "gravityy", d.gravityY);
  d.speed = readFloat(p, "speed", d.speed);
  d.speedVariance = readFloat(p, "speedVariance", d.speedVariance);
  d.radialAccel = readFloat(p, "radialAcceleration", d.radialAccel);
  d.radialAccelVariance = readFloat(p, "radialAccelVariance", d.radialAccelVariance);
  d.tangentialAccel = readFloat(p, "tangentialAcceleration", d.tangentialAccel);
  d.tangentialAccelVariance = readFloat(p, "tangentialAccelVariance", d.tangentialAccelVariance);

  // The file's maximum radius is where particles start and its minimum is where they end. The two
  // are not compared, so the start may be the smaller one.
  d.startRadius = readFloat(p, "maxRadius", d.startRadius);
  d.startRadiusVariance = readFloat(p, "maxRadiusVariance", d.startRadiusVariance);
  d.endRadius = readFloat(p, "minRadius", d.endRadius);
  d.endRadiusVariance = readFloat(p, "minRadiusVariance", d.endRadiusVariance);
  d.rotatePerSecond = readFloat(p, "rotatePerSecond", d.rotatePerSecond);
  d.rotatePerSecondVariance = readFloat(p, "rotatePerSecondVariance", d.rotatePerSecondVariance);
  return d;
}

std::optional<ParticleDefinition> ParticleDefinition::parse(std::string_view xml,
                                                            std::string_view source) {
  std::optional<PropertyList> plist = PropertyList::parse(xml, source);
  // PropertyList::parse has already logged the reason, so no second line is written.
  if (!plist) return std::nullopt;
  // Without this check a top-level array would quietly yield a default definition, because lookups
  // on a non-dict find nothing.
  if (!plist->isDict()) {
    Log::warning("particles %.*s: the plist holds %s, not a dict", static_cast<int>(source.size()),
                 source.data(), propertyTypeName(plist->type()));
    return std::nullopt;
  }
  return fromPropertyList(*plist);
}

}  // namespace engine
