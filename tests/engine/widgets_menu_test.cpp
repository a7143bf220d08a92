/*
 * Plays touches on a menu of four items, two usable, one hidden and one disabled, and records the
 * names of the items that were activated. The menu takes a touch only if it begins on a usable
 * item; the selection then follows the finger, and the release activates the item under it. As in
 * the button tests, a listener below every node counts the touches that were let through.
 */
#include <gtest/gtest.h>

#include "engine/ui/Menu.h"
#include "tests/engine/widgets_Fixture.h"

namespace engine {
namespace {

class MenuTest : public testing::WidgetTest {
 protected:
  MenuTest() {
    // Each picture is centred on its item's position: A covers x 150 to 250 and B x 240 to 340,
    // both y 150 to 250.
    writePicture("item.png", 100, 100);
    writePicture("item_selected.png", 100, 100, {128, 128, 128, 255});
    // A and B overlap between x 240 and 250; B came later, so it is drawn above A.
    menu = Menu::create({makeItem("A", {200, 200}), makeItem("B", {290, 200}),
                         makeItem("hidden", {420, 200}), makeItem("disabled", {560, 200})});
    item("hidden")->setVisible(false);
    item("disabled")->setEnabled(false);
    scene->addChild(menu);
    listenBelowEveryNode();
    step();
  }

  RefPtr<MenuItemImage> makeItem(const std::string& name, Vec2 at) {
    auto item = MenuItemImage::create("item.png", "item_selected.png", [this](MenuItemImage* item) {
      activated.push_back(item->getName());
    });
    // EXPECT and not ASSERT, because ASSERT returns without a value and this method has one to
    // return.
    EXPECT_TRUE(item) << name;
    item->setName(name);
    item->setPosition(at);
    return item;
  }

  // The cast holds because all children of the menu come from makeItem. The pointer is good only
  // as long as the item lives.
  MenuItemImage* item(const std::string& name) {
    return static_cast<MenuItemImage*>(menu->getChildByName(name));
  }

  RefPtr<Menu> menu;
  std::vector<std::string> activated;
};

TEST_F(MenuTest, TakesAndSwallowsOnlyTouchesOnUsableItems) {
  struct Case {
    const char* name;
    Vec2 at;
    bool menuEnabled, menuVisible;
    const char* activates;  // "" for none
  };
  // (245, 200) lies on both A and B, and (150, 150) is exactly a corner of A.
  const Case cases[] = {
      {"item alone", {160, 200}, true, true, "A"},
      {"overlap goes to the top item", {245, 200}, true, true, "B"},
      {"edge of an item counts", {150, 150}, true, true, "A"},
      {"empty space", {400, 400}, true, true, ""},
      {"hidden item", {420, 200}, true, true, ""},
      {"disabled item", {560, 200}, true, true, ""},
      {"disabled menu", {160, 200}, false, true, ""},
      {"hidden menu", {160, 200}, true, false, ""},
  };
  for (const Case& c : cases) {
    activated.clear();
    reachedBelow = 0;
    // Set for every case, so the disabled menu does not stay disabled for the cases after it.
    menu->setEnabled(c.menuEnabled);
    menu->setVisible(c.menuVisible);
    tap(c.at);
    const std::string expected = c.activates;
    EXPECT_EQ(activated,
              expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{expected})
        << c.name;
    // A tap begins one touch, so the listener below counts 1 when the menu refuses it and 0 when
    // the menu takes it.
    EXPECT_EQ(reachedBelow, expected.empty() ? 1 : 0) << c.name;
  }
}

TEST_F(MenuTest, WouldActOnlyWhileOnAndShownWithAUsableItem) {
  EXPECT_TRUE(wouldAct(*menu));
  menu->setEnabled(false);
  EXPECT_FALSE(wouldAct(*menu));
  menu->setEnabled(true);
  menu->setVisible(false);
  EXPECT_FALSE(wouldAct(*menu));
  menu->setVisible(true);
  item("A")->setEnabled(false);
  item("B")->setVisible(false);
  EXPECT_FALSE(wouldAct(*menu));  // only a hidden and a disabled item are left
  // This item was enabled all along, so showing it is enough to make the menu act again.
  item("hidden")->setVisible(true);
  EXPECT_TRUE(wouldAct(*menu));
}

TEST_F(MenuTest, ShowsTheSelectedPictureWhileHeldAndActivatesOnReleaseInside) {
  MenuItemImage* a = item("A");
  down({160, 200});
  EXPECT_TRUE(a->isSelected());
  EXPECT_TRUE(a->getSelectedImage()->isVisible());
  EXPECT_FALSE(a->getNormalImage()->isVisible());

  move({160, 400});  // off the item: the selection goes, the touch stays the menu's
  EXPECT_FALSE(a->isSelected());
  EXPECT_TRUE(a->getNormalImage()->isVisible());
  // Back on A without a new press: the menu still follows the touch it took and selects the item
  // again.
  move({170, 210});
  EXPECT_TRUE(a->isSelected());
  EXPECT_TRUE(activated.empty()) << "nothing fires before the release";
  up({170, 210});
  EXPECT_EQ(activated, std::vector<std::string>{"A"});
  EXPECT_FALSE(a->isSelected());

  activated.clear();
  down({160, 200});
  move({160, 400});
  up({160, 400});
  EXPECT_TRUE(activated.empty()) << "released outside";
  EXPECT_EQ(reachedBelow, 0) << "the menu kept the touch it took";
}

TEST_F(MenuTest, SelectionFollowsTheFingerToAnotherItem) {
  down({160, 200});
  // Past the right edge of A at 250 and well inside B.
  move({320, 200});
  EXPECT_FALSE(item("A")->isSelected());
  EXPECT_TRUE(item("B")->isSelected());
  up({320, 200});
  EXPECT_EQ(activated, std::vector<std::string>{"B"});
}

// Three changes between press and release: the item disabled, the menu disabled, the item hidden.
// The later presses go to B, because A stays disabled after the first.
TEST_F(MenuTest, ItemOrMenuSwitchedOffWhileHeldDoesNotActivate) {
  down({160, 200});
  item("A")->setEnabled(false);
  up({160, 200});
  down({320, 200});
  menu->setEnabled(false);
  up({320, 200});
  // Without this the menu would refuse the third press, and hiding B while held would not be
  // tested.
  menu->setEnabled(true);
  down({320, 200});
  item("B")->setVisible(false);
  up({320, 200});
  EXPECT_TRUE(activated.empty());
}

TEST_F(MenuTest, CallbackReceivesTheItemAndMayRemoveTheMenu) {
  MenuItemImage* a = item("A");
  MenuItemImage* received = nullptr;
  a->setCallback([&](MenuItemImage* sender) {
    received = sender;
    menu->removeFromParent();
    menu = nullptr;  // the last owner lets go inside the callback
  });
  tap({160, 200});
  // Compares addresses only; the item may be gone with its menu by now, so neither pointer may be
  // followed.
  EXPECT_EQ(received, a);
  // The same point as before: the first tap was swallowed, so the count of 1 comes from this one.
  tap({160, 200});
  EXPECT_EQ(reachedBelow, 1) << "the removed menu takes nothing";
}

TEST_F(MenuTest, ChangedPicturesKeepTheItemWorking) {
  writePicture("wide.png", 200, 50);
  ASSERT_TRUE(item("A")->setImages("wide.png", ""));
  // The item takes its size from the new picture, and with it the area that can be touched.
  EXPECT_EQ(item("A")->getContentSize(), Size(200, 50));
  EXPECT_FALSE(item("A")->setImages("missing.png", "")) << "a missing picture changes nothing";
  // The failed call must leave the item as the last good one made it, not half changed.
  EXPECT_EQ(item("A")->getContentSize(), Size(200, 50));
  EXPECT_NE(logText().find("missing.png"), std::string::npos);
  EXPECT_EQ(MenuItemImage::create("missing.png", "", nullptr), nullptr);
}

}  // namespace
}  // namespace engine
