/*
 * Registers key listeners at fixed and node priorities, sends keys through the dispatcher and
 * checks who hears them and in what order. Negative fixed priorities come first, then listeners
 * bound to nodes from the top one down, then positive fixed priorities; an enabled swallowing
 * listener ends the chain.
 */
#include <gtest/gtest.h>

#include "tests/engine/core_dispatch_Fixture.h"

namespace engine {
namespace {

using testing::DispatchTest;
using ::testing::ElementsAre;

using KeyDispatchTest = DispatchTest;

// The listeners are added out of order, so the order of adding cannot give the expected list. The
// two nodes share a local z, and the sibling added later counts as the one on top.
TEST_F(KeyDispatchTest, EveryKeyListenerHearsEachKeyInRankOrder) {
  Node* lower = addNode(root.get());
  Node* upper = addNode(root.get());
  dispatcher().addEventListenerWithFixedPriority(keyboard("after"), 2);
  dispatcher().addEventListenerWithSceneGraphPriority(keyboard("lower"), lower);
  dispatcher().addEventListenerWithSceneGraphPriority(keyboard("upper"), upper);
  dispatcher().addEventListenerWithFixedPriority(keyboard("before"), -2);

  dispatcher().keyPressed(KeyCode::Back);
  dispatcher().keyReleased(KeyCode::Back);

  EXPECT_THAT(journal,
              ElementsAre("before:pressed:back", "upper:pressed:back", "lower:pressed:back",
                          "after:pressed:back", "before:released:back", "upper:released:back",
                          "lower:released:back", "after:released:back"));
}

TEST_F(KeyDispatchTest, AListenerThatSwallowsKeysIsTheLastToHearThem) {
  Node* lower = addNode(root.get());
  Node* upper = addNode(root.get());
  dispatcher().addEventListenerWithSceneGraphPriority(keyboard("lower"), lower);
  auto modal = keyboard("upper");
  // Swallowing works downwards: the fixed listener at -2 has already heard the key, and lower goes
  // without it until modal is disabled.
  modal->setSwallowKeys(true);
  dispatcher().addEventListenerWithSceneGraphPriority(modal, upper);
  dispatcher().addEventListenerWithFixedPriority(keyboard("before"), -2);

  dispatcher().keyReleased(KeyCode::Back);
  modal->setEnabled(false);  // a disabled swallower swallows nothing
  dispatcher().keyReleased(KeyCode::Back);

  EXPECT_THAT(journal, ElementsAre("before:released:back", "upper:released:back",
                                   "before:released:back", "lower:released:back"));
}

TEST_F(KeyDispatchTest, ReleaseOnlyListenerIgnoresPresses) {
  auto listener = EventListenerKeyboard::create();
  std::vector<KeyCode> released;
  // onKeyPressed stays unset, so a press must pass this listener by. The release of Menu is heard
  // although no press came before it.
  listener->onKeyReleased = [&](KeyCode key) { released.push_back(key); };
  ASSERT_TRUE(dispatcher().addEventListenerWithSceneGraphPriority(listener, root.get()));

  dispatcher().keyPressed(KeyCode::Back);
  dispatcher().keyReleased(KeyCode::Back);
  dispatcher().keyReleased(KeyCode::Menu);

  EXPECT_THAT(released, ElementsAre(KeyCode::Back, KeyCode::Menu));
}

TEST_F(KeyDispatchTest, TouchListenersDoNotHearKeysNorKeyListenersTouches) {
  // Both listeners sit on the same node, so only the kind of event can decide who hears it.
  dispatcher().addEventListenerWithSceneGraphPriority(oneByOne("touch"), root.get());
  dispatcher().addEventListenerWithSceneGraphPriority(keyboard("keys"), root.get());
  dispatcher().keyReleased(KeyCode::Back);
  dispatcher().touchesBegan({{0, {}}});
  EXPECT_THAT(journal, ElementsAre("keys:released:back", "touch:began:0"));
}

}  // namespace
}  // namespace engine
