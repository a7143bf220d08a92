/*
 * Runs SkeletonNode in a live headless scene: a test builds a character from its files, adds it to
 * the scene, starts an animation and steps frames with advance(), then looks at the bounding box,
 * the completion calls and the log. Drawing is checked apart from the scene, by handing a node to
 * a renderer that keeps its batches. Broken files go into the temporary folder, which is searched
 * before the real assets. Parsed skeletons sit in a cache that outlives a single test, which
 * matters for the last one.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/SkeletonCache.h"
#include "engine/scene/SkeletonNode.h"
#include "tests/engine/skeleton_SceneFixture.h"

namespace engine {
namespace {

using SkeletonNodeTest = testing::SceneTest;

// Number 3 loads 3_ani.json and 3_ani.atlas at full size. The result can be null, so the tests
// assert it before use.
RefPtr<SkeletonNode> character(int number) {
  const std::string stem = std::to_string(number) + "_ani";
  return SkeletonNode::createWithFiles(stem + ".json", stem + ".atlas", 1.0f);
}

TEST_F(SkeletonNodeTest, PlaysTheNamedAnimationOnTrackZero) {
  RefPtr<SkeletonNode> three = character(3);
  ASSERT_TRUE(three);
  EXPECT_EQ(three->getSkeletonFile(), "3_ani.json");
  EXPECT_EQ(three->getCurrentAnimationName(), "");
  // Frames reach the node through the scene, so without this advance() would not move the pose.
  scene->addChild(three);
  EXPECT_TRUE(three->setAnimation(0, "3_rotate_lens", true));
  EXPECT_EQ(three->getCurrentAnimationName(), "3_rotate_lens");
  EXPECT_TRUE(three->isCurrentAnimationLooping());
  const Rect before = three->getBoundingBox();
  advance(0.4);
  EXPECT_NE(three->getBoundingBox(), before) << "the pose moves while it plays";
  three->clearTracks();
  EXPECT_EQ(three->getCurrentAnimationName(), "");
  EXPECT_EQ(problemCount(), 0u) << logText();
}

TEST_F(SkeletonNodeTest, OnceCompletesOnceAndHoldsLoopsCompleteEveryCycle) {
  RefPtr<SkeletonNode> two = character(2);
  ASSERT_TRUE(two);
  scene->addChild(two);
  std::vector<std::string> heard;
  // The listener records names in order, so the checks below see both how often it was called and
  // for what.
  two->setCompleteListener([&](int track, const std::string& name) {
    EXPECT_EQ(track, 0);
    heard.push_back(name);
  });
  two->setAnimation(0, "2_flip", false);  // 1.2 s
  advance(1.0);
  EXPECT_TRUE(heard.empty());
  // 1.3 s in total, just past the end at 1.2 s.
  advance(0.3);
  EXPECT_EQ(heard, std::vector<std::string>{"2_flip"});
  const Rect held = two->getBoundingBox();
  // Long enough for another full run, so a repeated completion call or a restart would show.
  advance(2.0);
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_TRUE(two->isCurrentAnimationFinished());
  EXPECT_EQ(two->getBoundingBox(), held) << "the last pose is held";

  heard.clear();
  two->setAnimation(0, "2_close_eye", true);  // 3 s cycles
  // 7 s hold two full cycles, ending at 3 s and 6 s; the third is still running.
  advance(7.0);
  EXPECT_EQ(heard, (std::vector<std::string>{"2_close_eye", "2_close_eye"}));
  EXPECT_FALSE(two->isCurrentAnimationFinished());
}

TEST_F(SkeletonNodeTest, TheListenerMayStartAnotherAnimationOrRemoveTheNode) {
  RefPtr<SkeletonNode> five = character(5);
  ASSERT_TRUE(five);
  // A raw pointer, because the reference itself is moved into the scene below. The listener
  // captures it too: a counted reference held by the node's own listener would keep the node alive
  // for ever.
  SkeletonNode* plain = five.get();
  scene->addChild(std::move(five));
  plain->setCompleteListener([plain](int, const std::string& name) {
    // Both branches act from inside the completion call. The second frees the node there, so
    // whoever calls the listener must not touch the node afterwards.
    if (name == "5_shock") {
      plain->setAnimation(0, "5_close_eye", true);
    } else {
      plain->removeFromParent();  // the scene held the last reference
    }
  });
  plain->setAnimation(0, "5_shock", false);
  advance(1.0);
  // An assert, because the next line uses the raw pointer and is valid only while the scene still
  // owns the node.
  ASSERT_EQ(scene->getChildrenCount(), 1u);
  EXPECT_EQ(plain->getCurrentAnimationName(), "5_close_eye");
  // Enough for the looping animation to finish its first cycle, which calls the listener again and
  // takes the second branch.
  advance(3.1);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  advance(0.5);  // nothing reaches the freed node (AddressSanitizer would tell)
}

TEST_F(SkeletonNodeTest, AnUnknownNameIsALogLineAndTheCurrentAnimationKeepsPlaying) {
  // Both nodes play the same animation for the same time, but only the first gets the bad calls;
  // the second shows what an undisturbed pose looks like.
  RefPtr<SkeletonNode> played = character(4), reference = character(4);
  ASSERT_TRUE(played && reference);
  scene->addChild(played);
  scene->addChild(reference);
  played->setAnimation(0, "4_rotate", true);
  reference->setAnimation(0, "4_rotate", true);
  advance(0.5);
  EXPECT_FALSE(played->setAnimation(0, "4_dance", true));
  // The name exists this time, and the call is refused because of the track number.
  EXPECT_FALSE(played->setAnimation(1, "4_flip", false));
  EXPECT_EQ(problemCount(), 2u);
  EXPECT_NE(logText().find("4_ani.json: no animation 4_dance; 4_rotate keeps playing"),
            std::string::npos)
      << logText();
  EXPECT_NE(logText().find("no track 1"), std::string::npos) << logText();
  advance(0.25);
  EXPECT_EQ(played->getCurrentAnimationName(), "4_rotate");
  // Both stand at 0.75 s. Had a refused call restarted the animation, the first would be at 0.25 s
  // with another box.
  EXPECT_EQ(played->getBoundingBox(), reference->getBoundingBox()) << "not restarted";
}

TEST_F(SkeletonNodeTest, TheBoundingBoxFollowsTheAnimationAndTheNode) {
  RefPtr<SkeletonNode> one = character(1);
  ASSERT_TRUE(one);
  scene->addChild(one);
  one->setPosition(300, 100);
  one->setScale(0.5f);
  const Rect standing = one->getBoundingBox();
  const Rect own = one->getSkeletonBounds();
  // The box is in the parent's coordinates, position plus scaled own bounds: an own left edge at
  // -100 would land at 300 - 50 = 250.
  EXPECT_NEAR(standing.getMinX(), 300 + own.getMinX() * 0.5f, 1e-3);
  EXPECT_NEAR(standing.getMinY(), 100 + own.getMinY() * 0.5f, 1e-3);
  EXPECT_NEAR(standing.size.height, own.size.height * 0.5f, 1e-3);
  EXPECT_TRUE(standing.containsPoint({300, 160})) << "the body above the feet";

  one->setAnimation(0, "1_flip", false);  // jumps 150 high at 0.55 s
  advance(0.55);
  const Rect jumping = one->getBoundingBox();
  // A jump of 150 is 75 at scale 0.5, so 40 leaves room for the pose.
  EXPECT_GT(jumping.getMinY(), standing.getMinY() + 40);
  EXPECT_FALSE(jumping.containsPoint({300, 102})) << "the feet left the ground";

  one->setPosition(500, 100);  // dragged
  // No frame runs between the move and this query, so the box has to follow the new position at
  // once.
  EXPECT_NEAR(one->getBoundingBox().getMinX(), jumping.getMinX() + 200, 1e-3);
}

TEST_F(SkeletonNodeTest, TintAndOpacityColourEveryAttachmentInOneBatch) {
  RefPtr<SkeletonNode> six = character(6);
  ASSERT_TRUE(six);
  six->setColor({255, 0, 0});
  six->setOpacity(128);
  testing::KeepingRenderer renderer;
  // The node is in no scene and plays nothing, so this draws the setup pose.
  const std::vector<testing::KeptBatch> batches = renderer.drawn(*six);
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_NE(batches[0].texture, nullptr);
  EXPECT_EQ(batches[0].blend, BlendMode::Normal);
  // Legs, arms, body, eyes and mouth show in the setup pose; the lids do not.
  EXPECT_EQ(batches[0].vertices.size(), 7u * 4);
  // Each attachment is a quad of 4 vertices and two triangles: 7 of them make 28 vertices and 42
  // indices.
  EXPECT_EQ(batches[0].indexCount, 7u * 6);
  for (const Vertex& v : batches[0].vertices) {
    EXPECT_EQ(v.color.g, 0);
    EXPECT_EQ(v.color.b, 0);
    // 128 is the upper limit, since an attachment's own transparency can only lower it.
    EXPECT_LE(v.color.a, 128);
    EXPECT_GT(v.color.a, 0);
  }
  six->setOpacity(0);
  // A fully transparent node submits no batch at all instead of invisible ones.
  EXPECT_TRUE(renderer.drawn(*six).empty());
}

TEST_F(SkeletonNodeTest, BrokenFilesGiveANullNodeOrAPartialCharacterWithALogLine) {
  folder.write("bad_ani.json", "{\"bones\": [{\"name\": \"root\"}, ");
  // The atlas is valid, so the one problem counted below comes from the JSON.
  folder.write("bad_ani.atlas", "page 1_ani.png 512 512\n");
  EXPECT_FALSE(SkeletonNode::createWithFiles("bad_ani.json", "bad_ani.atlas"));
  EXPECT_EQ(problemCount(), 1u);
  EXPECT_NE(logText().find("bad_ani.json: broken JSON"), std::string::npos) << logText();

  EXPECT_FALSE(SkeletonNode::createWithFiles("none_ani.json", "bad_ani.atlas"));
  EXPECT_NE(logText().find("cannot read none_ani.json"), std::string::npos) << logText();
  // The count runs from the start of the test: one for the broken file and one for the absent
  // file.
  EXPECT_EQ(problemCount(), 2u);

  // An atlas without the arm region: the character loads without its arms.
  const std::string atlas = "page 1_ani.png 512 512\nregion body 3 3 200 250\n";
  folder.write("armless_ani.atlas", atlas);
  RefPtr<SkeletonNode> armless = SkeletonNode::createWithFiles("1_ani.json", "armless_ani.atlas");
  ASSERT_TRUE(armless);
  EXPECT_NE(logText().find("region arm is not in the atlas"), std::string::npos) << logText();
  EXPECT_TRUE(armless->setAnimation(0, "1_close_eye", true));

  // A missing page picture: logged; the character still has its box and plays.
  folder.write("nopage_ani.atlas", "page nowhere.png 512 512\nregion body 3 3 200 250\n");
  // The same JSON as before with another atlas: the skeleton loaded for the armless node must not
  // be reused, or the missing picture would go unnoticed.
  RefPtr<SkeletonNode> blank = SkeletonNode::createWithFiles("1_ani.json", "nopage_ani.atlas");
  ASSERT_TRUE(blank);
  EXPECT_NE(logText().find("nowhere.png"), std::string::npos) << logText();
  // The size comes from the atlas region, 250 high, and needs no picture.
  EXPECT_GT(blank->getBoundingBox().size.height, 100);
  testing::KeepingRenderer renderer;
  EXPECT_TRUE(renderer.drawn(*blank).empty());
}

TEST_F(SkeletonNodeTest, TheTimeScaleSpeedsUpOrFreezesTheAnimation) {
  RefPtr<SkeletonNode> fast = character(8), frozen = character(8);
  ASSERT_TRUE(fast && frozen);
  scene->addChild(fast);
  scene->addChild(frozen);
  fast->setTimeScale(2);
  // Negative scales are raised to 0, so the animation stands still and never runs backwards.
  frozen->setTimeScale(-1);
  EXPECT_EQ(frozen->getTimeScale(), 0);
  fast->setAnimation(0, "8_flip", false);  // 1.2 s as authored
  frozen->setAnimation(0, "8_flip", false);
  const Rect start = frozen->getBoundingBox();
  // At double speed 1.2 s take 0.6 s, so the fast node is done and the frozen one is still on its
  // first pose.
  advance(0.65);
  EXPECT_TRUE(fast->isCurrentAnimationFinished());
  EXPECT_FALSE(frozen->isCurrentAnimationFinished());
  EXPECT_EQ(frozen->getBoundingBox(), start);
}

TEST_F(SkeletonNodeTest, OneParsedSkeletonIsSharedByItsNodes) {
  SkeletonCache::shared().removeUnused();  // skeletons earlier tests in this process left behind
  RefPtr<SkeletonNode> a = character(7), b = character(7);
  ASSERT_TRUE(a && b);
  // Compares addresses: both nodes must refer to the same object, not to equal copies.
  EXPECT_EQ(&a->getAsset(), &b->getAsset());
  RefPtr<SkeletonNode> half = SkeletonNode::createWithFiles("7_ani.json", "7_ani.atlas", 0.5f);
  ASSERT_TRUE(half);
  EXPECT_NE(&half->getAsset(), &a->getAsset()) << "another load scale is another skeleton";
  EXPECT_NEAR(half->getSkeletonBounds().size.height, a->getSkeletonBounds().size.height / 2, 0.01);

  SkeletonCache& cache = SkeletonCache::shared();
  const size_t cached = cache.count();
  // Releases the only node using the half-size skeleton; the full-size one is still held by a and
  // b.
  half = nullptr;
  cache.removeUnused();
  EXPECT_EQ(cache.count(), cached - 1) << "only the skeleton no node uses is dropped";
  // A node made after the clean-up finds the skeleton that stayed in the cache.
  EXPECT_EQ(&character(7)->getAsset(), &a->getAsset());
}

}  // namespace
}  // namespace engine
