/*
 * Turns one finger's touch into selecting and activating the menu's items. touchBegan fills held_,
 * touchMoved passes it from item to item, and touchEnded or touchCancelled empties it. Wherever
 * held_ changes, the old item is unselected and the new one selected, so the pictures follow it.
 */
#include "engine/ui/Menu.h"

#include "engine/base/Create.h"
#include "engine/core/Touch.h"
#include "engine/ui/HitTest.h"

namespace engine {

RefPtr<Menu> Menu::create(std::initializer_list<RefPtr<MenuItemImage>> items) {
  return createWithArray(std::vector<RefPtr<MenuItemImage>>(items));
}

RefPtr<Menu> Menu::createWithArray(const std::vector<RefPtr<MenuItemImage>>& items) {
  RefPtr<Menu> menu = engine::create<Menu>();
  if (!menu) return nullptr;
  for (const RefPtr<MenuItemImage>& item : items) {
    if (item) menu->addChild(item);
  }
  return menu;
}

Menu::~Menu() = default;

bool Menu::init() {
  setIgnoreAnchorPointForPosition(true);
  return true;
}

void Menu::setEnabled(bool enabled) {
  enabled_ = enabled;
  // The held item gets its normal picture back at once, and a lift right after this finds held_
  // null and activates nothing.
  if (!enabled && held_) {
    held_->unselected();
    held_ = nullptr;
  }
}

bool Menu::isUsable(const MenuItemImage& item) const {
  return item.getParent() == this && item.isEnabled();
}

MenuItemImage* Menu::itemAt(Vec2 worldPoint) const {
  const auto& children = getChildren();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* item = dynamic_cast<MenuItemImage*>(it->get());
    if (item && isUsable(*item) && hitTest(*item, worldPoint)) return item;
  }
  return nullptr;
}

bool Menu::wouldAct() const {
  if (!enabled_ || !isShownInTree(*this)) return false;
  for (const auto& child : getChildren()) {
    const auto* item = dynamic_cast<const MenuItemImage*>(child.get());
    // The item's own flag is enough here, since isShownInTree has already checked the menu and its
    // ancestors.
    if (item && isUsable(*item) && item->isVisible()) return true;
  }
  return false;
}

bool Menu::touchBegan(const Touch& touch) {
  if (!enabled_ || held_ || !isShownInTree(*this)) return false;
  MenuItemImage* item = itemAt(touch.getLocation());
  if (!item) return false;
  held_ = item;
  item->selected();
  return true;
}

void Menu::touchMoved(const Touch& touch) {
  MenuItemImage* item = enabled_ ? itemAt(touch.getLocation()) : nullptr;
  // This also holds when both are null, as when the finger slides over empty space.
  if (item == held_.get()) return;
  if (held_) held_->unselected();
  held_ = item;
  if (item) item->selected();
}

void Menu::touchEnded(const Touch& touch) {
  // held_ is emptied before the callback can run, while the local reference keeps the item alive
  // even if the callback removes it from the menu.
  RefPtr<MenuItemImage> item = std::move(held_);
  held_ = nullptr;
  if (!item) return;
  item->unselected();
  if (enabled_ && isUsable(*item) && hitTest(*item, touch.getLocation())) {
    RefPtr<Menu> keepAlive(this);  // the item's callback may replace the whole screen
    item->activate();
  }
}

void Menu::touchCancelled(const Touch&) {
  if (held_) held_->unselected();
  held_ = nullptr;
}

}  // namespace engine
