/*
 * Checks how nodes order their drawing, combine transforms and colours, link to parents and
 * children, and treat actions when they leave the tree or are freed. The tests build small trees
 * under the fixture's scene and move time on with step(), given in seconds. Draw order is observed
 * by visiting a tree with a renderer that draws nothing, while each named node adds its label to a
 * list in the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/WeakPtr.h"
#include "tests/engine/base_LogCapture.h"
#include "tests/engine/core_LoopFixture.h"
#include "tests/engine/scene_DrawJournal.h"

namespace engine {
namespace {

using testing::LoopTest;

using testing::InertRenderer;
using testing::NamedNode;

class NodeTest : public LoopTest {
 protected:
  // Hands the only reference to the parent and returns a plain pointer, which is good only while
  // the parent keeps the node. The pointer is read before the move empties the RefPtr.
  Node* named(Node* parent, const std::string& name, int z) {
    RefPtr<Node> node = makeRef<NamedNode>(name, drawn);
    Node* plain = node.get();
    parent->addChild(std::move(node), z);
    return plain;
  }
  std::vector<std::string> drawOrder(Node* root) {
    // The list is shared by all named nodes and only ever grows while drawing, so a second call in
    // one test needs it emptied first.
    drawn.clear();
    InertRenderer renderer;
    root->visit(renderer, AffineTransform::identity());
    return drawn;
  }

  std::vector<std::string> drawn;
};

TEST_F(NodeTest, DrawsChildrenByLocalZThenArrivalWithNegativeZBelowTheParent) {
  Node* root = named(scene.get(), "root", 0);
  named(root, "a0", 0);
  named(root, "b2", 2);
  named(root, "c-1", -1);
  named(root, "d0", 0);
  Node* e = named(root, "e0", 0);
  named(e, "e.child-5", -5);
  named(e, "e.child1", 1);
  // A z counts only among siblings: e.child-5 is drawn just before e0, not before c-1. The whole
  // subtree of e0 comes before b2, because e0 has z 0 and b2 has z 2.
  EXPECT_EQ(drawOrder(root), (std::vector<std::string>{"c-1", "root", "a0", "d0", "e.child-5", "e0",
                                                       "e.child1", "b2"}));
  // A new z puts the node last among the nodes of that z.
  root->getChildren()[1]->setLocalZOrder(0);  // a0
  // Index 1 is a0 because the children are held in sorted order, with c-1 first. Its z was 0
  // already, so even setting the same value moves it behind e0.
  EXPECT_EQ(drawOrder(root), (std::vector<std::string>{"c-1", "root", "d0", "e.child-5", "e0",
                                                       "e.child1", "a0", "b2"}));
  // Hiding a node takes its children out of the drawing too, although they are still marked
  // visible themselves.
  e->setVisible(false);
  EXPECT_EQ(drawOrder(root), (std::vector<std::string>{"c-1", "root", "d0", "a0", "b2"}));
}

TEST_F(NodeTest, BoundingBoxIsTheContentAfterTheNodesTransformInParentSpace) {
  struct Case {
    const char* name;
    Vec2 anchor;
    float scaleX, scaleY, rotation;
    bool ignoreAnchor;
    Rect expected;
  } cases[] = {
      {"bottom-left anchor", {0, 0}, 1, 1, 0, false, {100, 50, 40, 20}},
      {"centre anchor", {0.5f, 0.5f}, 1, 1, 0, false, {80, 40, 40, 20}},
      {"scaled per axis", {0.5f, 0.5f}, 2, 0.5f, 0, false, {60, 45, 80, 10}},
      {"flipped by negative scale", {0, 0}, -1, 1, 0, false, {60, 50, 40, 20}},
      {"quarter turn clockwise", {0.5f, 0.5f}, 1, 1, 90, false, {90, 30, 20, 40}},
      {"turn around a corner", {0, 0}, 1, 1, 90, false, {100, 10, 20, 40}},
      {"anchor ignored for position", {0.5f, 0.5f}, 1, 1, 0, true, {100, 50, 40, 20}},
  };
  // Every case has 40 x 20 content at (100, 50). Scaled by 2 and 0.5 it measures 80 x 10, and the
  // centre anchor puts its origin at (100 - 40, 50 - 5) = (60, 45). Turned clockwise around its
  // corner, the content reaches 20 to the right and 40 down, so the origin is (100, 50 - 40) =
  // (100, 10).
  for (const Case& c : cases) {
    RefPtr<Node> node = Node::create();
    node->setContentSize({40, 20});
    node->setPosition(100, 50);
    node->setAnchorPoint(c.anchor);
    node->setScale(c.scaleX, c.scaleY);
    node->setRotation(c.rotation);
    node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
    const Rect box = node->getBoundingBox();
    // A tolerance is needed because a turn by 90 degrees goes through floating-point sine and
    // cosine.
    EXPECT_NEAR(box.origin.x, c.expected.origin.x, 1e-3) << c.name;
    EXPECT_NEAR(box.origin.y, c.expected.origin.y, 1e-3) << c.name;
    EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3) << c.name;
    EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3) << c.name;
  }
}

TEST_F(NodeTest, WorldTransformComposesParentsAndConvertsBothWays) {
  Node* parent = addNode();
  parent->setPosition(200, 100);
  parent->setScale(2);
  parent->setRotation(90);
  Node* child = addNode(parent);
  child->setPosition(10, 0);
  const Vec2 world = child->convertToWorldSpace({0, 0});
  // Clockwise quarter turn: the parent's x axis points down the screen.
  EXPECT_NEAR(world.x, 200, 1e-3);
  // The child's (10, 0) is scaled to (20, 0), turned to (0, -20) and moved by (200, 100), which
  // gives (200, 80).
  EXPECT_NEAR(world.y, 80, 1e-3);
  const Vec2 back = child->convertToNodeSpace(world);
  EXPECT_NEAR(back.x, 0, 1e-3);
  EXPECT_NEAR(back.y, 0, 1e-3);
}

TEST_F(NodeTest, OpacityAndColourCascadeToChildren) {
  Node* parent = addNode();
  Node* child = addNode(parent);
  parent->setOpacity(128);
  child->setOpacity(128);
  parent->setColor({255, 0, 128});
  child->setColor({128, 255, 255});
  // The displayed value is the product over 255: 128 * 128 / 255 is about 64. The colour does the
  // same per channel, so red is 255 * 128 / 255 = 128. Nothing flows upwards, so the parent stays
  // at 128.
  EXPECT_EQ(child->getDisplayedOpacity(), 64);
  EXPECT_EQ(child->getDisplayedColor(), (Color3B{128, 0, 128}));
  EXPECT_EQ(parent->getDisplayedOpacity(), 128);
}

TEST_F(NodeTest, ChildrenByTagAndNameAndRefusedSecondParent) {
  testing::LogCapture logs;
  Node* a = addNode();
  RefPtr<Node> b = Node::create();
  scene->addChild(b, 3, 42);
  // The type of the third argument decides between tag and name: an int is a tag, a string_view a
  // name.
  scene->addChild(Node::create(), 0, std::string_view("named"));
  EXPECT_EQ(scene->getChildByTag(42), b.get());
  EXPECT_EQ(scene->getChildByName("named")->getLocalZOrder(), 0);
  EXPECT_EQ(b->getScene(), scene.get());
  a->addChild(b);  // already has a parent
  // The refused call changes nothing: b stays under the scene and only an error is logged.
  EXPECT_EQ(b->getParent(), scene.get());
  EXPECT_TRUE(logs.has(LogLevel::Error, "core", "already has a parent")) << logs.text();
  scene->removeChildByTag(42);
  EXPECT_EQ(b->getParent(), nullptr);
  EXPECT_FALSE(b->isRunning());
  EXPECT_EQ(b->getScene(), nullptr);
}

TEST_F(NodeTest, LeavingTheTreePausesActionsAndEnteringResumesThem) {
  RefPtr<Node> node = Node::create();
  scene->addChild(node);
  node->runAction(MoveBy::create(1, {100, 0}));
  step(0.25);
  node->removeFromParent();
  step(1);
  // A quarter of the one-second move gives 25. The second spent outside the tree adds nothing;
  // otherwise the move would have finished at 100.
  EXPECT_NEAR(node->getPositionX(), 25, 1e-3);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  scene->addChild(node);
  step(0.25);
  EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
}

TEST_F(NodeTest, DestroyedNodeDropsItsActionsAndTheirCallBacksNeverRun) {
  int calls = 0;
  WeakPtr<Node> watch;
  {
    Node* node = addNode();
    watch = node;
    node->runAction(
        Sequence::create(DelayTime::create(0.5), CallFunc::create([&calls] { ++calls; })));
    node->scheduleUpdate();
    node->removeFromParent();
  }
  // The node is gone as soon as removeFromParent() returns, before any further step, so neither
  // its action nor its update timer may own a reference to it.
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(director().getActionManager().actionCount(), 0u);
  step(1);
  EXPECT_EQ(calls, 0);
}

TEST_F(NodeTest, CallBackOwnedByAFreedScreenIsSkipped) {
  int calls = 0;
  Node* screen = addNode();
  Node* worker = addNode();
  worker->runAction(
      Sequence::create(DelayTime::create(0.5), CallFunc::create(screen, [&calls] { ++calls; })));
  screen->removeFromParent();
  step(1);
  EXPECT_EQ(calls, 0);
  // The call is bound to screen but the sequence runs on worker. Only the call is dropped; the
  // sequence still runs to its end.
  EXPECT_EQ(worker->getNumberOfRunningActions(), 0u);
}

TEST_F(NodeTest, RemovingSiblingsFromOnExitIsSafe) {
  struct Leaver : Node {
    void onExit() override {
      Node::onExit();
      // This runs while the outer removeChild() is still at work, so the child list, Leaver's own
      // entry included, changes under that call.
      if (getParent()) getParent()->removeAllChildren();
    }
  };
  Node* parent = addNode();
  parent->addChild(makeRef<Leaver>());
  addNode(parent);
  addNode(parent);
  parent->removeChild(parent->getChildren()[0].get());
  EXPECT_EQ(parent->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace engine
