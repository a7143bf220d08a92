// Listeners and nodes removed from inside handlers. Run under AddressSanitizer: a listener or a
// node used after it was freed shows up as a failure here.
#include <gtest/gtest.h>

#include "tests/engine/core_dispatch_Fixture.h"

namespace engine {
namespace {

using testing::DispatchTest;
using ::testing::ElementsAre;

using RemovalDuringDispatchTest = DispatchTest;

// Two touches go down in one call, so the listener removes itself while the second is still
// waiting. Touch 0 passes on because "self" claims without swallowing.
TEST_F(RemovalDuringDispatchTest, ListenerRemovingItselfIsNotCalledAgain) {
  auto self = oneByOne("self", true, false);
  // The handler holds a plain pointer because a captured RefPtr would make the listener own
  // itself, and it would then never be freed.
  self->onTouchBegan = [this, plain = self.get()](const Touch& touch) {
    note("self", "began", touch);
    dispatcher().removeEventListener(plain);
    return true;
  };
  dispatcher().addEventListenerWithFixedPriority(self, -1);
  dispatcher().addEventListenerWithFixedPriority(oneByOne("next"), 1);
  self = nullptr;  // the dispatcher held the only other reference

  dispatcher().touchesBegan({{0, {}}, {1, {}}});
  dispatcher().touchesEnded({{0, {}}, {1, {}}});

  EXPECT_THAT(journal, ElementsAre("self:began:0", "next:began:0", "next:began:1", "next:ended:0",
                                   "next:ended:1"));
  // Only "next" is left; "self" gets neither touch 1 nor the end of touch 0, which it had claimed.
  EXPECT_EQ(dispatcher().getListenerCount(), 1u);
}

TEST_F(RemovalDuringDispatchTest, HandlerDestroyingItsOwnNodeIsSafe) {
  Node* doomed = addNode(root.get(), 1);
  Node* other = addNode(root.get());
  auto listener = EventListenerTouchAllAtOnce::create();
  // The node is destroyed while one of its own listeners is still running, and the walk must then
  // go on to the node below.
  listener->onTouchesBegan = [&](const std::vector<Touch>&) {
    journal.push_back("doomed:began");
    doomed->removeFromParent();  // the last reference: the node and its listeners go now
  };
  dispatcher().addEventListenerWithSceneGraphPriority(listener, doomed);
  dispatcher().addEventListenerWithSceneGraphPriority(keyboard("doomed-keys"), doomed);
  dispatcher().addEventListenerWithSceneGraphPriority(allAtOnce("other"), other);
  // Without this, the test's own reference would keep the listener alive and hide a use after
  // free.
  listener = nullptr;

  tap(5);

  // The removed listener hears no end for touch 5, while "other", lower in the drawing order, gets
  // both phases.
  EXPECT_THAT(journal, ElementsAre("doomed:began", "other:began:5", "other:ended:5"));
  EXPECT_EQ(dispatcher().getListenerCount(), 1u);
}

TEST_F(RemovalDuringDispatchTest, ListenerOfANodeRemovedByAnEarlierHandlerHearsNothing) {
  Node* upper = addNode(root.get(), 1);
  Node* lower = addNode(root.get());
  auto remover = oneByOne("upper", false);
  remover->onTouchBegan = [&](const Touch& touch) {
    note("upper", "began", touch);
    lower->removeFromParent();
    // The touch is left unclaimed, so it would go on to the lower node. The silence of that node's
    // two listeners therefore comes from the removal alone.
    return false;
  };
  dispatcher().addEventListenerWithSceneGraphPriority(remover, upper);
  dispatcher().addEventListenerWithSceneGraphPriority(oneByOne("lower"), lower);
  // One listener of each touch kind sits on the lower node, since single and batched delivery both
  // have to notice the removal.
  dispatcher().addEventListenerWithSceneGraphPriority(allAtOnce("lower-all"), lower);

  tap();

  EXPECT_THAT(journal, ElementsAre("upper:began:0"));
}

TEST_F(RemovalDuringDispatchTest, ListenerAddedByAHandlerHearsFromTheNextEventOn) {
  auto adder = oneByOne("adder", false);
  adder->onTouchBegan = [&](const Touch& touch) {
    note("adder", "began", touch);
    // The check on the id keeps touch 1 from registering a second "new". Priority 1 lies after the
    // running listener, so a walk that took in fresh entries would deliver touch 0 to it as well.
    if (touch.getId() == 0) dispatcher().addEventListenerWithFixedPriority(oneByOne("new"), 1);
    return false;
  };
  dispatcher().addEventListenerWithFixedPriority(adder, -1);

  tap(0);
  tap(1);

  EXPECT_THAT(journal, ElementsAre("adder:began:0", "adder:began:1", "new:began:1", "new:ended:1"));
}

TEST_F(RemovalDuringDispatchTest, RemovingEveryListenerInsideAHandlerStopsTheEvent) {
  Node* node = addNode(root.get());
  auto wiper = oneByOne("wiper", false);
  wiper->onTouchBegan = [&](const Touch& touch) {
    note("wiper", "began", touch);
    dispatcher().removeAllEventListeners();
    return false;
  };
  dispatcher().addEventListenerWithFixedPriority(wiper, -1);
  dispatcher().addEventListenerWithSceneGraphPriority(oneByOne("node"), node);
  // With this one, both a node listener and a fixed listener are still due when the wipe happens.
  dispatcher().addEventListenerWithFixedPriority(allAtOnce("all"), 1);
  wiper = nullptr;

  tap();
  root->removeAllChildren();  // the node must not reach back into a listener it no longer has

  EXPECT_THAT(journal, ElementsAre("wiper:began:0"));
  EXPECT_EQ(dispatcher().getListenerCount(), 0u);
}

TEST_F(RemovalDuringDispatchTest, DestroyedNodeTakesItsListenersAlong) {
  Node* node = addNode(root.get());
  // Kept only as an address to pass to removeEventListener once the listener is gone; it is never
  // dereferenced here.
  EventListener* plain = nullptr;
  {
    auto listener = oneByOne("gone");
    plain = listener.get();
    dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    dispatcher().addEventListenerWithSceneGraphPriority(keyboard("gone-keys"), node);
  }
  dispatcher().addEventListenerWithFixedPriority(keyboard("stays"), 1);
  ASSERT_EQ(dispatcher().getListenerCount(), 3u);

  node->removeFromParent();

  EXPECT_EQ(dispatcher().getListenerCount(), 1u);
  dispatcher().removeEventListener(plain);  // freed with its node: must be a harmless no-op
  tap();
  dispatcher().keyReleased(KeyCode::Back);
  // The tap leaves no entry because both touch and key listeners of the node went with it; the
  // fixed keyboard listener has no node and survives.
  EXPECT_THAT(journal, ElementsAre("stays:released:back"));
}

}  // namespace
}  // namespace engine
