/*
 * Plays particle effects as nodes in a scene, from loading the file to the vertices drawn. An
 * effect is created from a plist or a definition, added to the scene, and moved on by the
 * fixture's advance; a KeepingRenderer then hands back the batches it draws. The tests cover the
 * game's own effect files, default seeds, bad files and the geometry of one square.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Random.h"
#include "engine/scene/ParticleSystem.h"
#include "tests/engine/skeleton_SceneFixture.h"

namespace engine {
namespace {

using ParticleSystemTest = testing::SceneTest;

// Effect files that must load without a logged problem, have a texture and end by themselves. A
// file added here is held to all of that.
const char* const kGameEffects[] = {"starSuccess.plist", "comp_star.plist", "success.plist",
                                    "Tool_Completed_Particles.plist", "particlesForRVmaze.plist"};

TEST_F(ParticleSystemTest, EveryEffectOfTheGamePlaysAndRemovesItself) {
  for (const char* file : kGameEffects) {
    SCOPED_TRACE(file);
    RefPtr<ParticleSystem> effect = ParticleSystem::create(file, 11);
    ASSERT_TRUE(effect);
    EXPECT_EQ(problemCount(), 0u) << logText();
    EXPECT_EQ(effect->getFile(), file);
    // The reference points into the effect and is still read after the scene has let go of it; the
    // local RefPtr keeps it valid.
    const ParticleDefinition& d = effect->getEmitter().definition();
    EXPECT_GT(d.duration, 0) << "the game never removes an effect itself";
    EXPECT_TRUE(effect->isAutoRemoveOnFinish());
    scene->addChild(effect);
    advance(0.1);
    EXPECT_GT(effect->getParticleCount(), 3u);
    testing::KeepingRenderer renderer;
    const auto batches = renderer.drawn(*effect);
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_NE(batches[0].texture, nullptr);
    // Each particle is one square of four vertices, and all of them share a single batch.
    EXPECT_EQ(batches[0].vertices.size(), 4 * effect->getParticleCount());
    // Emission time plus the longest possible life, with 0.1 s to spare, so even the last particle
    // born has died.
    advance(d.duration + d.life + d.lifeVariance + 0.1);
    EXPECT_EQ(scene->getChildrenCount(), 0u) << "removed when done";
  }
}

TEST_F(ParticleSystemTest, TheSameSeedReplaysTheSameParticles) {
  // Default seeds come from the engine's random source, reseeded here as a new run would be.
  Random::shared().seed(99);
  // No seed is given, so one is taken from the shared random source. Reseeding before second gives
  // it the same seed, while other takes the next value and must differ.
  RefPtr<ParticleSystem> first = ParticleSystem::create("success.plist");
  Random::shared().seed(99);
  RefPtr<ParticleSystem> second = ParticleSystem::create("success.plist");
  RefPtr<ParticleSystem> other = ParticleSystem::create("success.plist");
  ASSERT_TRUE(first && second && other);
  // All three are in the scene before time moves, so they get the same frames.
  for (ParticleSystem* effect : {first.get(), second.get(), other.get()}) scene->addChild(effect);
  for (int i = 0; i < 20; ++i) advance(1 / 60.0);
  std::vector<Vec2> a, b, c;
  for (const Particle& p : first->getEmitter().particles()) a.push_back(p.position);
  for (const Particle& p : second->getEmitter().particles()) b.push_back(p.position);
  for (const Particle& p : other->getEmitter().particles()) c.push_back(p.position);
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST_F(ParticleSystemTest, BadFilesAreLoggedAndFallBackSoundly) {
  EXPECT_FALSE(ParticleSystem::create("missing.plist", 1));
  EXPECT_NE(logText().find("cannot read missing.plist"), std::string::npos) << logText();

  // The plist is never closed, so the file can be read but not parsed, unlike the missing one
  // above.
  folder.write("broken.plist", "<plist><dict><key>a</key>");
  EXPECT_FALSE(ParticleSystem::create("broken.plist", 1));
  EXPECT_NE(logText().find("broken.plist: broken XML"), std::string::npos) << logText();

  // Wrong types fall back to defaults; a missing texture draws plain squares.
  folder.write("odd.plist",
               "<plist><dict><key>maxParticles</key><string>many</string>"
               "<key>duration</key><real>0.5</real><key>emissionRate</key><real>50</real>"
               "<key>textureFileName</key><string>gone.png</string></dict></plist>");
  RefPtr<ParticleSystem> odd = ParticleSystem::create("odd.plist", 1);
  ASSERT_TRUE(odd);
  EXPECT_NE(logText().find("key maxParticles holds a string"), std::string::npos) << logText();
  EXPECT_NE(logText().find("gone.png"), std::string::npos) << logText();
  EXPECT_FALSE(odd->isAutoRemoveOnFinish());
  scene->addChild(odd);
  advance(0.2);
  testing::KeepingRenderer renderer;
  const auto batches = renderer.drawn(*odd);
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_EQ(batches[0].texture, nullptr);
  // By now 3.2 s have passed, so the 0.5 s of emission and the default life of 1 s are over. The
  // node is empty but stays, since removal has to be asked for in the file.
  advance(3);
  EXPECT_EQ(scene->getChildrenCount(), 1u) << "stays when it does not auto-remove";
  EXPECT_EQ(odd->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, DrawsTurnedTintedSquaresWithItsBlendMode) {
  ParticleDefinition d;
  d.maxParticles = 1;
  d.emissionRate = 100;
  d.life = 10;
  // Start and end values are equal, so size, spin and colour do not depend on the particle's age
  // when it is drawn.
  d.startSize = d.endSize = 10;
  d.startSpin = d.endSpin = 90;
  d.startColor = d.endColor = {1, 1, 1, 1};
  d.blend = ParticleDefinition::Blend::Additive;
  RefPtr<ParticleSystem> effect = ParticleSystem::createWithDefinition(d, nullptr, 1);
  ASSERT_TRUE(effect);
  effect->setPosition(100, 50);
  effect->setOpacity(51);
  scene->addChild(effect);
  // At 100 per second one frame makes more than one particle due; the maximum of 1 keeps a single
  // square.
  advance(1 / 60.0);
  testing::KeepingRenderer renderer;
  const auto batches = renderer.drawn(*effect);
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_EQ(batches[0].blend, BlendMode::Additive);
  const std::vector<Vertex>& v = batches[0].vertices;
  ASSERT_EQ(v.size(), 4u);
  // A quarter turn clockwise: the bottom-left corner of the picture lands at the top left.
  EXPECT_NEAR(v[0].position.x, 95, 1e-3);
  EXPECT_NEAR(v[0].position.y, 55, 1e-3);
  // The opposite corner moves from the top right to the bottom right. With size 10 around (100,
  // 50), the corners lie 5 to each side, at 95 and 105 across and 45 and 55 up.
  EXPECT_NEAR(v[2].position.x, 105, 1e-3);
  EXPECT_NEAR(v[2].position.y, 45, 1e-3);
  // The node's opacity scales the particle's alpha: 1 * 51 = 51.
  EXPECT_EQ(v[0].color.a, 51);
}

}  // namespace
}  // namespace engine
