/*
 * Builds a screen that stops the sound, lays a dimming layer and two lines of text over the
 * background, and leaves one working control, the padlock. A click on it raises the parental gate
 * on this screen, and the callback handed to the gate opens the grown-ups' corner. The background,
 * the dimming and the texts are left out if they cannot be made, but without the menu or the
 * padlock init() fails.
 */
#include "game/grownups/RestScreen.h"

#include "engine/base/Create.h"
#include "engine/core/Scene.h"
#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "game/grownups/GrownUpsLook.h"
#include "game/grownups/ParentalGate.h"
#include "game/shell/DesignSpace.h"
#include "game/shell/ScreenManager.h"
#include "game/shell/Sound.h"

namespace game::grownups {

namespace {

constexpr const char* kBackground = "level_bg.png";
constexpr const char* kPadlock = "BT_GrownUps.png";
constexpr engine::Vec2 kPadlockAt{52, 50};  // design point, where the title has its padlock

}  // namespace

engine::RefPtr<engine::Scene> RestScreen::createScene() {
  return engine::Scene::createWith(engine::create<RestScreen>());
}

bool RestScreen::init() {
  if (!Layer::init()) return false;
  engine::Director& director = *engine::Director::getInstance();
  const DesignSpace design = DesignSpace::forVisibleSize(director.getVisibleSize());
  sound::pauseMusic();
  sound::stopAllEffects();
  if (auto background = engine::Sprite::create(kBackground)) {
    background->setPosition(design.centre());
    // Each axis has its own scale here, so the background may be stretched; the texts and the
    // padlock use uniformScale and keep their shape.
    background->setScale(design.scaleX, design.scaleY);
    addChild(background);
  }
  if (auto dim = engine::LayerColor::create(kDim)) addChild(dim);
  if (auto words = outlinedLabel("Time to rest", 72 * design.uniformScale)) {
    words->setPosition(design.point(512, 430));
    addChild(words);
  }
  if (auto later = outlinedLabel("See you tomorrow!", 40 * design.uniformScale)) {
    later->setPosition(design.point(512, 320));
    addChild(later);
  }
  auto menu = engine::Menu::create();
  auto padlock = engine::MenuItemImage::create(kPadlock, kPadlock, [this](engine::MenuItemImage*) {
    if (ParentalGate::current()) return;  // one gate at a time
    sound::playClick();
    ParentalGate::raise(*this, [] { ScreenManager::onGrownUps(); });
  });
  // Without the padlock the screen would have no way on, so it is not shown at all.
  if (!menu || !padlock) return false;
  padlock->setPosition(design.point(kPadlockAt.x, kPadlockAt.y));
  padlock->setScale(design.uniformScale);
  padlock_ = padlock.get();
  // With the menu at the origin, the padlock's design point is also its place on the screen.
  menu->setPosition(0, 0);
  menu->addChild(padlock);
  addChild(menu, 2);
  // The back key rests too: a child cannot leave this screen.
  keyListener_ = engine::EventListenerKeyboard::create();
  keyListener_->onKeyReleased = [](engine::KeyCode) {};
  director.getEventDispatcher().addEventListenerWithSceneGraphPriority(keyListener_, this);
  return true;
}

}  // namespace game::grownups
