#pragma once
// A button of a Menu made of pictures: the normal picture, and the selected picture shown while a
// finger holds the item. The item's content size is its normal picture's size, so the picture is
// also its touch area. An item that is hidden or disabled takes no touches; activation (the
// callback, with the item) happens when the finger is lifted inside it.
#include <functional>
#include <string_view>

#include "engine/core/Node.h"

namespace engine {

class MenuItemImage : public Node {
 public:
  using Callback = std::function<void(MenuItemImage* item)>;

  // Pictures by asset name; an empty selected name uses the normal picture for both. Null (the
  // sprite logs the missing file) when a picture cannot be loaded.
  static RefPtr<MenuItemImage> create(std::string_view normalFile, std::string_view selectedFile,
                                      Callback callback);
  using Node::init;
  bool init(std::string_view normalFile, std::string_view selectedFile, Callback callback);
  std::string className() const override { return "MenuItemImage"; }

  // Replace the pictures ("change picture"); a null picture keeps the current one.
  void setNormalImage(RefPtr<Node> image);
  void setSelectedImage(RefPtr<Node> image);
  // Both pictures from asset names at once (the sound on/off toggle); false when one is missing.
  bool setImages(std::string_view normalFile, std::string_view selectedFile);
  Node* getNormalImage() const { return normal_; }
  Node* getSelectedImage() const { return selectedImage_; }

  void setCallback(Callback callback) { callback_ = std::move(callback); }
  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  bool isSelected() const { return selected_; }

  // Called by the menu: the finger came onto / left the item, or was lifted on it.
  void selected();
  void unselected();
  void activate();

 private:
  void showPictures();
  // Puts image, at the item's origin, in the place of the child that slot points to.
  void replaceImage(Node*& slot, RefPtr<Node> image);

  Node* normal_ = nullptr;
  Node* selectedImage_ = nullptr;
  Callback callback_;
  bool enabled_ = true;
  bool selected_ = false;
};

}  // namespace engine
