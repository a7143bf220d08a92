// Nodes that remove, free, re-add and re-schedule each other from their own call-backs, frame
// after frame. Under AddressSanitizer any call into a freed node or action fails the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/RepeatActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Random.h"
#include "engine/core/ActionManager.h"
#include "tests/engine/core_LoopFixture.h"

namespace engine {
namespace {

class ChurnTest : public testing::LoopTest {
 protected:
  // Some live node of the scene, or null.
  Node* pick() {
    // The list is built anew for each call and never kept, because the next meddling may free any
    // node in it.
    std::vector<Node*> all;
    collect(scene.get(), all);
    // The scene itself is not in the list, so it can never be picked. An empty list gives null,
    // which also avoids a modulo by zero.
    return all.empty() ? nullptr : all[random.next() % all.size()];
  }
  size_t population() {
    std::vector<Node*> all;
    collect(scene.get(), all);
    return all.size();
  }
  static void collect(Node* node, std::vector<Node*>& out) {
    for (const auto& child : node->getChildren()) {
      out.push_back(child.get());
      collect(child.get(), out);
    }
  }

  // One random thing a screen might do to some node.
  void meddle() {
    ++meddles;
    Node* node = pick();
    // Cases 8 to 11 fall into case 0, so 5 draws in 12 add a node. Above 80 nodes those four do
    // nothing and only case 0 still adds, so 80 slows growth but is no hard limit.
    switch (random.next() % 12) {
      case 8:
      case 9:
      case 10:
      case 11:
        if (population() > 80) break;
        [[fallthrough]];
      case 0:
        addNode(node)->runAction(
            RepeatForever::create(Sequence::create(DelayTime::create(0.01 * (random.next() % 5)),
                                                   CallFunc::create([this] { meddle(); }))));
        break;
      case 1:
        if (node) node->removeFromParent();
        break;
      case 2:
        if (node)
          node->runAction(Sequence::create(MoveBy::create(0.05, {1, 0}), RemoveSelf::create()));
        break;
      case 3:
        if (node) {
          node->schedule([this](float) { meddle(); }, 0.01f * (random.next() % 4), 2, 0, "meddle");
        }
        break;
      case 4:
        if (node) node->stopAllActions();
        break;
      case 5:
        if (node) {
          // The parent may own the last reference, so keep holds the node while it is detached.
          // The new parent is picked only after the removal: neither the node nor one of its
          // descendants can be chosen, and no cycle arises.
          RefPtr<Node> keep(node);
          keep->removeFromParent();
          if (Node* other = pick()) other->addChild(keep);
        }
        break;
      case 6:
        if (node) node->unscheduleAllCallbacks();
        break;
      case 7:
        if (node && node->getParent()) {
          // The action runs on the node but the call is bound to its parent, so either of them may
          // be gone first.
          node->runAction(CallFunc::create(node->getParent(), [this] { meddle(); }));
        }
        break;
    }
  }

  Random random{12345};
  int meddles = 0;
  size_t mostNodes = 0;
};

TEST_F(ChurnTest, NodesTearingEachOtherDownFromCallBacksNeverReachFreedMemory) {
  for (int i = 0; i < 20; ++i) meddle();
  for (int frame = 0; frame < 3000; ++frame) {
    // Meddling is driven by call-backs that live on nodes, so a nearly empty scene would fall
    // silent without this top-up.
    if (scene->getChildrenCount() < 5) meddle();
    // Uneven frames make the delays of 0 to 0.04 s end sometimes several to a frame, sometimes
    // none.
    step(frame % 3 == 0 ? 0.033 : 0.007);
    mostNodes = std::max(mostNodes, population());
  }
  EXPECT_GT(meddles, 1000);  // the tree really churned
  EXPECT_GT(mostNodes, 20u);
  scene->removeAllChildren();
  step(0.1);
  EXPECT_EQ(director().getActionManager().actionCount(), 0u);
  EXPECT_EQ(director().getScheduler().timerCount(), 0u);
}

}  // namespace
}  // namespace engine
