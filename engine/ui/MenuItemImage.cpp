/*
 * Holds two picture children and shows one of them according to selected_. The owning Menu drives
 * selected, unselected and activate; changes of state or picture end in showPictures, which sets
 * both visibilities together.
 */
#include "engine/ui/MenuItemImage.h"

#include "engine/base/Create.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {

RefPtr<Node> loadPicture(std::string_view file) { return Sprite::create(file); }

}  // namespace

RefPtr<MenuItemImage> MenuItemImage::create(std::string_view normalFile,
                                            std::string_view selectedFile, Callback callback) {
  return engine::create<MenuItemImage>(normalFile, selectedFile, std::move(callback));
}

bool MenuItemImage::init(std::string_view normalFile, std::string_view selectedFile,
                         Callback callback) {
  setAnchorPoint({0.5f, 0.5f});
  callback_ = std::move(callback);
  return setImages(normalFile, selectedFile);
}

bool MenuItemImage::setImages(std::string_view normalFile, std::string_view selectedFile) {
  RefPtr<Node> normal = loadPicture(normalFile);
  // An empty name loads the normal picture a second time, because each slot needs a node of its
  // own to show, hide and replace.
  RefPtr<Node> selected =
      selectedFile.empty() ? loadPicture(normalFile) : loadPicture(selectedFile);
  // Both are loaded before either slot changes, so a failure keeps the old pair.
  if (!normal || !selected) return false;
  setNormalImage(std::move(normal));
  setSelectedImage(std::move(selected));
  return true;
}

void MenuItemImage::replaceImage(Node*& slot, RefPtr<Node> image) {
  // image holds its own reference, so passing the node already in the slot survives this removal.
  if (slot) removeChild(slot);
  slot = image.get();
  slot->setAnchorPoint({0, 0});
  slot->setPosition(0, 0);
  addChild(std::move(image));
}

void MenuItemImage::setNormalImage(RefPtr<Node> image) {
  if (!image) return;
  replaceImage(normal_, std::move(image));
  // Only the normal picture sets the size; a larger selected picture doesn't widen the touch area.
  setContentSize(normal_->getContentSize());
  showPictures();
}

void MenuItemImage::setSelectedImage(RefPtr<Node> image) {
  if (!image) return;
  replaceImage(selectedImage_, std::move(image));
  showPictures();
}

void MenuItemImage::setEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled) unselected();
}

void MenuItemImage::selected() {
  selected_ = true;
  showPictures();
}

void MenuItemImage::unselected() {
  selected_ = false;
  showPictures();
}

void MenuItemImage::activate() {
  if (!enabled_ || !callback_) return;
  RefPtr<MenuItemImage> keepAlive(this);  // the callback may remove the item or its screen
  // A copy, so the callback may call setCallback without destroying itself while it runs.
  Callback callback = callback_;
  callback(this);
}

void MenuItemImage::showPictures() {
  const bool showSelected = selected_ && selectedImage_;
  if (normal_) normal_->setVisible(!showSelected);
  if (selectedImage_) selectedImage_->setVisible(showSelected);
}

}  // namespace engine
