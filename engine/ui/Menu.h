#pragma once
// A container of MenuItemImage buttons with one single-touch listener for all of them.
//
// A touch that comes down on an item (topmost first: later children draw above earlier ones) is
// taken and swallowed; the item shows its selected picture while the finger is on it, the
// selection follows the finger from item to item, and the item under the finger when it is lifted
// is activated. Touches that hit no item pass on to the listeners below. A disabled or hidden
// menu, and hidden or disabled items, take nothing, and an item that is disabled or hidden while
// held is not activated.
//
// Like a layer, a menu is placed by its bottom-left corner (usually (0, 0)); items are positioned
// in its space.
#include <initializer_list>
#include <vector>

#include "engine/ui/MenuItemImage.h"
#include "engine/ui/TouchNode.h"

namespace engine {

class Touch;

class Menu : public TouchNode {
 public:
  static RefPtr<Menu> create(std::initializer_list<RefPtr<MenuItemImage>> items = {});
  static RefPtr<Menu> createWithArray(const std::vector<RefPtr<MenuItemImage>>& items);
  ~Menu() override;
  bool init() override;
  std::string className() const override { return "Menu"; }

  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }

 private:
  bool wouldAct() const override;
  bool touchBegan(const Touch& touch) override;
  void touchMoved(const Touch& touch) override;
  void touchEnded(const Touch& touch) override;
  void touchCancelled(const Touch& touch) override;
  // The topmost usable item under the point, or null.
  MenuItemImage* itemAt(Vec2 worldPoint) const;
  bool isUsable(const MenuItemImage& item) const;

  RefPtr<MenuItemImage> held_;  // the item under the finger of the claimed touch
  bool enabled_ = true;
};

}  // namespace engine
