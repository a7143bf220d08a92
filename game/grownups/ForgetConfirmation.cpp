/*
 * Builds the dimmed card with its two buttons and turns a tap on either into a call of the owner's
 * callback. It changes no progress and does not remove itself; both are left to the owner. The
 * labels and buttons sit in the card's own pixels, so they scale and centre with it.
 */
#include "game/grownups/ForgetConfirmation.h"

#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "game/grownups/GrownUpsLook.h"
#include "game/shell/DesignSpace.h"

namespace game::grownups {

namespace {

constexpr const char* kCard = "gate_card.png";

}  // namespace

engine::RefPtr<ForgetConfirmation> ForgetConfirmation::create(
    std::function<void(bool forget)> onAnswer) {
  auto made = engine::create<ForgetConfirmation>();
  // Stored only after init() has built the buttons, which is why they look up onAnswer_ when
  // tapped instead of copying it there.
  if (made) made->onAnswer_ = std::move(onAnswer);
  return made;
}

bool ForgetConfirmation::init() {
  if (!Layer::init()) return false;
  auto dim = engine::LayerColor::create(kDim);
  auto card = engine::Sprite::create(kCard);
  auto menu = engine::Menu::create();
  auto yes =
      engine::MenuItemImage::create("BT_YES.png", "BT_YES.png", [this](engine::MenuItemImage*) {
        if (onAnswer_) onAnswer_(true);
      });
  auto no = engine::MenuItemImage::create("BT_No.png", "BT_No.png", [this](engine::MenuItemImage*) {
    if (onAnswer_) onAnswer_(false);
  });
  // Checked before anything is added, so a missing picture leaves no half-built card; the two
  // labels below are optional and are just left out.
  if (!dim || !card || !menu || !yes || !no) return false;
  const DesignSpace design =
      DesignSpace::forVisibleSize(engine::Director::getInstance()->getVisibleSize());
  card->setPosition(design.centre());
  card->setScale(design.uniformScale);
  if (auto title = outlinedLabel("Forget the progress?", 40)) {
    title->setPosition(360, 541);
    card->addChild(title);
  }
  if (auto question = label("Every number's bar and the time played\nstart again from nothing.\n"
                            "This cannot be undone.",
                            30)) {
    question->setPosition(360, 370);
    card->addChild(question);
  }
  yes->setPosition(250, 170);
  no->setPosition(470, 170);
  yes_ = yes.get();
  no_ = no.get();
  menu->setPosition(0, 0);
  menu->addChild(yes);
  menu->addChild(no);
  card->addChild(menu);
  addChild(dim);
  addChild(card);
  return true;
}

}  // namespace game::grownups
