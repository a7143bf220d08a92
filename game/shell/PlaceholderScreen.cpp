/*
 * Builds a simple screen from a description: a stretched background, a main caption, rows of
 * captioned picture buttons and a key listener. init copies the description first, and the later
 * steps read that copy. Positions are given in design units and turned into scene points by
 * DesignSpace, while text sizes arrive already scaled. A background, label or button that cannot
 * be made is left out, and the rest of the screen is still built.
 */
#include "game/shell/PlaceholderScreen.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/shell/DesignSpace.h"

namespace game {

namespace {
constexpr const char* kCaptionFont = "Arial_Rounded_MT_Bold.ttf";
const engine::Color4B kPlum{61, 44, 94, 255};
const engine::Color4B kCream{255, 246, 224, 255};
constexpr float kLinkSpacing = 250;
constexpr float kLinksPerRow = 3;
}  // namespace

engine::RefPtr<PlaceholderScreen> PlaceholderScreen::create(const PlaceholderDesc& desc) {
  return engine::create<PlaceholderScreen>(desc);
}

engine::RefPtr<engine::Scene> PlaceholderScreen::createScene(const PlaceholderDesc& desc) {
  auto scene = engine::Scene::create();
  auto layer = create(desc);
  if (!scene || !layer) return nullptr;
  scene->addChild(layer);
  return scene;
}

bool PlaceholderScreen::init(const PlaceholderDesc& desc) {
  if (!Layer::init()) return false;
  // The key handler reads this copy long after the caller's object may have gone.
  desc_ = desc;
  const DesignSpace design = DesignSpace::fromVisibleSize();

  if (auto background = engine::Sprite::create(desc_.background)) {
    background->setPosition(design.point(512, 384));
    background->setScale(design.scaleX, design.scaleY);
    addChild(background);
  }
  addCaption(desc_.caption, 512, 560, 64 * design.uniformScale);
  addLinks();

  auto keys = engine::EventListenerKeyboard::create();
  keys->onKeyReleased = [this](engine::KeyCode) {
    if (desc_.backRoute) desc_.backRoute();
  };
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(
      keys, this);
  engine::Log::info("placeholder screen: %s", desc_.name.c_str());
  return true;
}

void PlaceholderScreen::addCaption(const std::string& text, float x, float y, float size) {
  auto label =
      engine::Label::createWithTTF(text, kCaptionFont, size, engine::TextAlignment::Center);
  if (!label) return;
  label->setTextColor(kCream);
  // The outline grows with the text: size 64 gives 5 + 1 = 6, size 30 gives 2 + 1 = 3. The added 1
  // keeps it from vanishing on small text.
  label->enableOutline(kPlum, static_cast<int>(size / 12) + 1);
  label->setPosition(DesignSpace::fromVisibleSize().point(x, y));
  addChild(label, 1);
}

void PlaceholderScreen::addLinks() {
  const DesignSpace design = DesignSpace::fromVisibleSize();
  std::vector<engine::RefPtr<engine::MenuItemImage>> items;
  const size_t count = desc_.links.size();
  for (size_t i = 0; i < count; ++i) {
    const PlaceholderLink& link = desc_.links[i];
    const size_t row = i / static_cast<size_t>(kLinksPerRow);
    const size_t inRow = std::min<size_t>(count - row * kLinksPerRow, kLinksPerRow);
    const size_t column = i % static_cast<size_t>(kLinksPerRow);
    // Centres each row on x 512. With four links, the first row holds three, at 262, 512 and 762;
    // the second holds one, at 512 and y 180.
    const float x = 512 + (static_cast<float>(column) - (inRow - 1) / 2.0f) * kLinkSpacing;
    const float y = 380 - static_cast<float>(row) * 200;
    Route route = link.route;
    auto item = engine::MenuItemImage::create(link.picture, "", [route](engine::MenuItemImage*) {
      if (route) route();
    });
    // A button that fails also loses its caption, and its place stays empty, since the layout
    // counts all the links.
    if (!item) continue;
    item->setPosition(design.point(x, y));
    item->setScale(design.uniformScale);
    items.push_back(item);
    addCaption(link.caption, x, y - 90, 30 * design.uniformScale);
  }
  if (auto menu = engine::Menu::createWithArray(items)) addChild(menu, 2);
}

}  // namespace game
