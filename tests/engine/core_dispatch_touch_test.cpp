/*
 * Checks who hears a touch or key and in what order, by registering recording listeners and
 * comparing the fixture's journal with the full list expected. Entries read name:phase:ids, so a
 * wrong order or grouping shows up as well as a missing call. Negative fixed priorities run before
 * node listeners and positive ones after them; among nodes, the one drawn last hears first.
 * One-by-one listeners see touches singly and may claim them, then all-at-once listeners get
 * whatever was not swallowed as one batch. Later cases cover silenced listeners, blocked input and
 * refused registrations.
 */
#include <gtest/gtest.h>

#include "tests/engine/core_dispatch_Fixture.h"

namespace engine {
namespace {

using testing::DispatchTest;
using ::testing::ElementsAre;

using TouchDispatchTest = DispatchTest;

TEST_F(TouchDispatchTest, NodeListenersGoTopmostFirstBetweenFixedPriorities) {
  // Drawing order of this tree: below(z -1 child of a), a, a1, b, raised (global z 1, drawn last).
  Node* a = addNode(root.get());
  Node* below = addNode(a, -1);
  Node* a1 = addNode(a);
  Node* b = addNode(root.get());
  // The parent's local z of -5 would put this node behind the others, so only the global order set
  // next can bring it to the front.
  Node* raised = addNode(addNode(root.get(), -5));
  raised->setGlobalZOrder(1);
  auto& d = dispatcher();
  // Registration order differs from drawing order on purpose.
  d.addEventListenerWithFixedPriority(oneByOne("late", false), 5);
  d.addEventListenerWithSceneGraphPriority(oneByOne("a1", false), a1);
  d.addEventListenerWithSceneGraphPriority(oneByOne("below", false), below);
  d.addEventListenerWithFixedPriority(oneByOne("first", false), -10);
  d.addEventListenerWithSceneGraphPriority(oneByOne("raised", false), raised);
  d.addEventListenerWithSceneGraphPriority(oneByOne("a", false), a);
  d.addEventListenerWithFixedPriority(oneByOne("early", false), -1);
  d.addEventListenerWithSceneGraphPriority(oneByOne("b", false), b);
  d.addEventListenerWithFixedPriority(oneByOne("last", false), 7);

  // All nine listeners decline the touch, so a single began travels through the whole order.
  d.touchesBegan({{0, {1, 1}}});

  // Fixed -10 and -1 come first, then the nodes in reverse drawing order, then fixed 5 and 7.
  EXPECT_THAT(journal, ElementsAre("first:began:0", "early:began:0", "raised:began:0", "b:began:0",
                                   "a1:began:0", "a:began:0", "below:began:0", "late:began:0",
                                   "last:began:0"));
}

TEST_F(TouchDispatchTest, ReorderingSiblingsReordersTheirListeners) {
  Node* a = addNode(root.get());
  Node* b = addNode(root.get());
  dispatcher().addEventListenerWithSceneGraphPriority(oneByOne("a", false), a);
  dispatcher().addEventListenerWithSceneGraphPriority(oneByOne("b", false), b);
  dispatcher().touchesBegan({{0, {}}});
  // At equal z the later sibling b is drawn on top and hears first. Raising a to 3 must change
  // that for the next touch without registering anything again.
  a->setLocalZOrder(3);
  // Touch 0 is still down, so the second press needs an id of its own.
  dispatcher().touchesBegan({{1, {}}});
  EXPECT_THAT(journal, ElementsAre("b:began:0", "a:began:0", "a:began:1", "b:began:1"));
}

// One row of the truth table: lowerSees is the expected outcome, false only when claim and swallow
// are both true.
struct SwallowCase {
  const char* name;
  bool claim, swallow;
  bool lowerSees;
};

// GoogleTest finds this overload by the argument's namespace and prints the name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const SwallowCase& c, std::ostream* out) { *out << c.name; }

// DispatchTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SwallowTest : public DispatchTest, public ::testing::WithParamInterface<SwallowCase> {};

TEST_P(SwallowTest, OnlyAClaimedSwallowedTouchStopsAtTheUpperListener) {
  const SwallowCase& c = GetParam();
  Node* upper = addNode(root.get(), 1);
  Node* lower = addNode(root.get());
  dispatcher().addEventListenerWithSceneGraphPriority(oneByOne("upper", c.claim, c.swallow), upper);
  dispatcher().addEventListenerWithSceneGraphPriority(oneByOne("lower"), lower);
  // The batch listener sits on the root, so the table also shows that a swallowed touch is kept
  // from all-at-once listeners.
  dispatcher().addEventListenerWithSceneGraphPriority(allAtOnce("all"), root.get());

  dispatcher().touchesBegan({{4, {}}});
  dispatcher().touchesMoved({{4, {}}});
  dispatcher().touchesEnded({{4, {}}});

  std::vector<std::string> expected;
  for (const char* phase : {"began", "moved", "ended"}) {
    // Every began is offered to the upper listener, because its return value is the claim. Moved
    // and ended follow only if it claimed.
    const bool upperHears = c.claim || std::string(phase) == "began";
    if (upperHears) expected.push_back(std::string("upper:") + phase + ":4");
    // The lower listener claims by default, so once it sees the began it hears all three phases.
    // "Not claimed, swallowing" thus expects 7 entries: 3 for began and 2 each for moved and
    // ended.
    if (c.lowerSees) {
      expected.push_back(std::string("lower:") + phase + ":4");
      expected.push_back(std::string("all:") + phase + ":4");
    }
  }
  EXPECT_EQ(journal, expected) << c.name;
}

// GoogleTest allows only letters, digits and underscores in parameter names, so tests are named by
// index (Case0 to Case3) and the readable name goes into the failure message.
INSTANTIATE_TEST_SUITE_P(Cases, SwallowTest,
                         ::testing::Values(SwallowCase{"claimed and swallowed", true, true, false},
                                           SwallowCase{"claimed, not swallowed", true, false, true},
                                           SwallowCase{"not claimed, swallowing", false, true,
                                                       true},
                                           SwallowCase{"not claimed", false, false, true}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(TouchDispatchTest, AllAtOnceGetsEveryTouchLeftOverTogether) {
  auto grabber = oneByOne("grab", false, true);
  // Replaces the fixture's handler, so the claim depends on the finger while the swallow flag
  // stays set.
  grabber->onTouchBegan = [this](const Touch& touch) {
    note("grab", "began", touch);
    return touch.getId() == 2;  // claims only the second finger
  };
  dispatcher().addEventListenerWithFixedPriority(grabber, -1);
  dispatcher().addEventListenerWithSceneGraphPriority(allAtOnce("all"), root.get());

  dispatcher().touchesBegan({{1, {}}, {2, {}}, {3, {}}});
  dispatcher().touchesEnded({{1, {}}, {2, {}}, {3, {}}});

  // Touch 2 is claimed and swallowed, so the batch listener gets one call with 1 and 3 together,
  // not one call per touch. Touches 1 and 3 were offered to "grab" but not claimed, so it hears no
  // end for them.
  EXPECT_THAT(journal, ElementsAre("grab:began:1", "grab:began:2", "grab:began:3", "all:began:1,3",
                                   "grab:ended:2", "all:ended:1,3"));
}

TEST_F(TouchDispatchTest, CancelledTouchReachesItsClaimantAndIsNoLongerDown) {
  dispatcher().addEventListenerWithFixedPriority(oneByOne("one"), -1);
  dispatcher().addEventListenerWithFixedPriority(allAtOnce("all"), 1);
  dispatcher().touchesBegan({{1, {}}, {2, {}}});
  // A cancel travels like an end: first singly to the claimant, then as one batch.
  dispatcher().touchesCancelled({{1, {}}, {2, {}}});
  dispatcher().touchesEnded({{1, {}}});  // already gone: logged, not delivered
  EXPECT_THAT(journal, ElementsAre("one:began:1", "one:began:2", "all:began:1,2", "one:cancelled:1",
                                   "one:cancelled:2", "all:cancelled:1,2"));
  EXPECT_EQ(dispatcher().getActiveTouchCount(), 0u);
}

TEST_F(TouchDispatchTest, TouchCarriesStartPreviousAndCurrentLocation) {
  auto listener = EventListenerTouchOneByOne::create();
  std::vector<Touch> seen;
  // The comma expression stores the touch and then yields true. Without that claim the moved and
  // ended handlers would not be called.
  listener->onTouchBegan = [&](const Touch& t) { return seen.push_back(t), true; };
  listener->onTouchMoved = [&](const Touch& t) { seen.push_back(t); };
  listener->onTouchEnded = [&](const Touch& t) { seen.push_back(t); };
  dispatcher().addEventListenerWithFixedPriority(listener, 1);

  dispatcher().touchesBegan({{7, {10, 20}}});
  dispatcher().touchesMoved({{7, {15, 25}}});
  dispatcher().touchesEnded({{7, {18, 21}}});

  ASSERT_EQ(seen.size(), 3u);
  for (const Touch& t : seen) {
    EXPECT_EQ(t.getId(), 7);
    EXPECT_EQ(t.getStartLocation(), Vec2(10, 20));
  }
  // A new touch has no earlier position, so previous and start are the same point.
  EXPECT_EQ(seen[0].getPreviousLocation(), Vec2(10, 20));
  EXPECT_EQ(seen[1].getPreviousLocation(), Vec2(10, 20));
  EXPECT_EQ(seen[1].getLocation(), Vec2(15, 25));
  // The end brings a position of its own: previous is the moved point (15, 25) and current is (18,
  // 21), while start stays at (10, 20).
  EXPECT_EQ(seen[2].getPreviousLocation(), Vec2(15, 25));
  EXPECT_EQ(seen[2].getLocation(), Vec2(18, 21));
  EXPECT_EQ(dispatcher().getActiveTouchCount(), 0u);
}

// The ways a registered listener can be kept quiet. silenceName uses the values as array indexes,
// so a new entry must go into its table at the same position.
enum class Silence { Disabled, NodePaused, NodeLeftTheScene, NodeNeverEntered };

void PrintTo(Silence silence, std::ostream* out) { *out << static_cast<int>(silence); }

class SilentListenerTest : public DispatchTest, public ::testing::WithParamInterface<Silence> {};

TEST_P(SilentListenerTest, HearsNothing) {
  // Owned by the test and never given a parent, so it serves as the node that never entered the
  // scene.
  RefPtr<Node> outside = Node::create();
  Node* node = GetParam() == Silence::NodeNeverEntered ? outside.get() : addNode(root.get());
  const std::vector<RefPtr<EventListener>> listeners = {oneByOne("one"), allAtOnce("all"),
                                                        keyboard("keys")};
  for (const auto& listener : listeners) {
    dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    if (GetParam() == Silence::Disabled) listener->setEnabled(false);
  }
  // Keeps the node alive after removeFromParent. If it were freed, its listeners would go with it
  // and the count of 3 at the end would fail.
  RefPtr<Node> keep(node);
  if (GetParam() == Silence::NodePaused) node->pause();
  if (GetParam() == Silence::NodeLeftTheScene) node->removeFromParent();

  tap();
  // A release without a press is enough to test the keyboard, since a listener that is not
  // silenced does receive one.
  dispatcher().keyReleased(KeyCode::Back);
  EXPECT_TRUE(journal.empty());
  // Silent listeners stay registered; being quiet must not be mistaken for being removed.
  EXPECT_EQ(dispatcher().getListenerCount(), 3u);
}

std::string silenceName(const ::testing::TestParamInfo<Silence>& info) {
  // The order must match the Silence enumerators, because the lookup below is a plain index
  // without a range check.
  static constexpr const char* kNames[] = {"Disabled", "NodePaused", "NodeLeftTheScene",
                                           "NodeNeverEntered"};
  return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Cases, SilentListenerTest,
                         ::testing::Values(Silence::Disabled, Silence::NodePaused,
                                           Silence::NodeLeftTheScene, Silence::NodeNeverEntered),
                         silenceName);

TEST_F(TouchDispatchTest, ClaimedTouchEndsOnlyWhileTheListenerCanHearIt) {
  auto listener = oneByOne("one");
  dispatcher().addEventListenerWithFixedPriority(listener, 1);
  dispatcher().touchesBegan({{0, {}}});
  // The claimant is disabled while its touch is down, so it misses the end that would normally
  // close its claim.
  listener->setEnabled(false);
  dispatcher().touchesEnded({{0, {}}});
  listener->setEnabled(true);
  // The same id again is a new touch; the stale claim must not deliver its moves unasked.
  auto other = oneByOne("other", false);
  dispatcher().addEventListenerWithFixedPriority(other, -1);
  // From here on the listener declines touches and records nothing for them. Any further "one"
  // entry could only come from the claim left over from the first touch.
  listener->onTouchBegan = [](const Touch&) { return false; };
  dispatcher().touchesBegan({{0, {}}});
  dispatcher().touchesMoved({{0, {}}});
  // Without the old claim being dropped, the last move would add "one:moved:0".
  EXPECT_THAT(journal, ElementsAre("one:began:0", "other:began:0"));
}

TEST_F(TouchDispatchTest, NoTouchOrKeyReachesListenersWhileInputIsBlocked) {
  Node* node = addNode(root.get());
  dispatcher().addEventListenerWithSceneGraphPriority(oneByOne("one"), node);
  dispatcher().addEventListenerWithSceneGraphPriority(allAtOnce("all"), node);
  dispatcher().addEventListenerWithSceneGraphPriority(keyboard("keys"), node);

  dispatcher().touchesBegan({{1, {}}});  // down before the transition starts
  // Drops the began entries, so the journal then shows only what gets through during and after the
  // block.
  journal.clear();
  dispatcher().setInputBlocked(true);
  dispatcher().touchesMoved({{1, {}}});
  dispatcher().touchesBegan({{2, {}}});  // down during the transition
  // The blocked press also silences its release after the block. A release with no press at all
  // would be delivered, so the dispatcher has to remember this key.
  dispatcher().keyPressed(KeyCode::Back);
  dispatcher().setInputBlocked(false);
  // After the transition: neither finger is reported, nor the release of the blocked key.
  dispatcher().touchesMoved({{1, {}}, {2, {}}});
  dispatcher().touchesEnded({{1, {}}, {2, {}}});
  dispatcher().keyReleased(KeyCode::Back);
  EXPECT_TRUE(journal.empty());

  // A fresh touch and a fresh key press show that the block leaves nothing behind that would
  // silence later input.
  tap(3);
  dispatcher().keyPressed(KeyCode::Back);
  dispatcher().keyReleased(KeyCode::Back);
  EXPECT_THAT(journal, ElementsAre("one:began:3", "all:began:3", "one:ended:3", "all:ended:3",
                                   "keys:pressed:back", "keys:released:back"));
}

TEST_F(TouchDispatchTest, TouchesThatAreNotDownAreLoggedAndIgnored) {
  dispatcher().addEventListenerWithFixedPriority(allAtOnce("all"), 1);
  dispatcher().touchesMoved({{9, {}}});
  dispatcher().touchesEnded({{9, {}}});
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(logs.has(LogLevel::Warning, "core", "touch 9 moved but is not down")) << logs.text();
}

TEST_F(TouchDispatchTest, UnusableListenersAreRefusedWithALogLine) {
  Node* node = addNode(root.get());
  auto registered = oneByOne("twice");
  // Must succeed, because the "registered twice" case needs a listener that is already in the
  // dispatcher.
  ASSERT_TRUE(dispatcher().addEventListenerWithFixedPriority(registered, 1));
  // The calls run while the array is being initialised, so the loop below only looks at the
  // results. Each case must add exactly one "refused" line, which lets the array size serve as the
  // expected count.
  const struct {
    const char* name;
    bool added;
  } cases[] = {
      {"no onTouchBegan", dispatcher().addEventListenerWithSceneGraphPriority(
                              EventListenerTouchOneByOne::create(), node)},
      {"no key handler",
       dispatcher().addEventListenerWithFixedPriority(EventListenerKeyboard::create(), 1)},
      {"null node", dispatcher().addEventListenerWithSceneGraphPriority(oneByOne("x"), nullptr)},
      {"priority 0", dispatcher().addEventListenerWithFixedPriority(oneByOne("x"), 0)},
      {"registered twice", dispatcher().addEventListenerWithSceneGraphPriority(registered, node)},
      {"null listener", dispatcher().addEventListenerWithFixedPriority(nullptr, 1)},
  };
  for (const auto& c : cases) EXPECT_FALSE(c.added) << c.name;
  EXPECT_EQ(logs.count(LogLevel::Error, "core", "refused"), std::size(cases)) << logs.text();
  // Only the first registration of "twice" counts; trying it again with a node neither moves nor
  // doubles it.
  EXPECT_EQ(dispatcher().getListenerCount(), 1u);
}

}  // namespace
}  // namespace engine
