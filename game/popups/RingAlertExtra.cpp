/*
 * Builds one of three cards over a dimmed backdrop and turns touches on its pictures into screen
 * changes, links, adverts or the end of the game. The face in AlertIndexEx must be set before
 * init, which builds the card and then its buttons. A touch is converted into the card's own space
 * and handed to the face's touch method, which plays a press animation and ends in
 * closeRingAlertDelay or someDelayToSet. AlertIndexEx is shared with the rest of the game and read
 * afresh at each touch, so setting it to kNoFace disarms the card while its animation still runs.
 */
#include "game/popups/RingAlertExtra.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/RepeatActions.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/core/EventListenerTouchAllAtOnce.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/services/PlatformServices.h"
#include "game/config/BuildConfig.h"
#include "game/shell/AdmobHelper.h"
#include "game/shell/DesignSpace.h"
#include "game/shell/GameState.h"
#include "game/shell/LeaveGame.h"
#include "game/shell/LevelNumbers.h"
#include "game/shell/ScreenManager.h"
#include "game/shell/Sound.h"

namespace game {

namespace {

// Opacity runs from 0 to 255, so 180 leaves the screen below dimly visible.
constexpr uint8_t kBackdropOpacity = 180;
const engine::Vec2 kFarOffScreen{50000, 50000};
// The order is a contract: entry i belongs to social_[i] and to action code kFirstLinkCode + i.
constexpr const char* kSocialLinks[RingAlertExtra::kLinkCount] = {
    config::kFacebookLink, config::kTwitterLink, config::kYoutubeLink, config::kPrivacyLink};
constexpr int kPrivacyIndex = 3;

// Nothing here pauses the screen underneath, so "resume" only has to make sure the loop runs.
void resumeSceneUpdates() { engine::Director::getInstance()->startAnimation(); }

// The callback keeps just the pointer, so the text has to outlive it. The entries of kSocialLinks
// are compile-time constants and do.
void openLink(const char* link) {
  links::leaveGame([link] {
    if (engine::PlatformServices* platform = engine::PlatformServices::current()) {
      platform->openURL(link);
    } else {
      engine::Log::warning("no platform services: link not opened: %s", link);
    }
  });
}

void openStorePage() {
  links::leaveGame([] { AdmobHelper::showMoreApps(config::kStorePageLink); });
}

}  // namespace

engine::RefPtr<RingAlertExtra> RingAlertExtra::create() { return engine::create<RingAlertExtra>(); }

RingAlertExtra::~RingAlertExtra() = default;

bool RingAlertExtra::init() {
  if (!Layer::init()) return false;
  listener_ = engine::EventListenerTouchAllAtOnce::create();
  // Buttons act when the finger goes down, and the first touch of a batch is the one looked at.
  // Moves and lifts are accepted but do nothing.
  listener_->onTouchesBegan = [this](const std::vector<engine::Touch>& touches) {
    if (!touches.empty()) onTouchBegan(touches.front());
  };
  listener_->onTouchesMoved = [](const std::vector<engine::Touch>&) {};
  listener_->onTouchesEnded = [](const std::vector<engine::Touch>&) {};
  listener_->setWouldAct([this] { return wouldAct(); });
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(
      listener_, this);

  // The backdrop is stretched by separate x and y factors to fill the screen, while the card uses
  // the uniform factor to keep its proportions.
  const DesignSpace design = DesignSpace::fromVisibleSize();
  scaleX_ = design.scaleX;
  scaleY_ = design.scaleY;
  uniform_ = design.uniformScale;

  if (auto backdrop = engine::Sprite::create("black_screen.png")) {
    backdrop->setPosition(design.centre());
    backdrop->setScale(scaleX_, scaleY_);
    backdrop->setOpacity(kBackdropOpacity);
    addChild(backdrop);
  }
  switch (gameState().AlertIndexEx) {
    case kLevelCompleteFace:
      buildLevelComplete();
      break;
    case kSocialFace:
      buildSocial();
      break;
    case kExitFace:
      buildExit();
      break;
    // An unknown face still yields a layer with its backdrop, but card_ stays null, so touches are
    // ignored.
    default:
      engine::Log::warning("in-game pop-up: no face %d", gameState().AlertIndexEx);
      break;
  }
  // Has to follow the switch: the exit buttons are children of the card that buildExit creates.
  addMenuItem();
  return true;
}

// card_ is a plain pointer; the scene tree owns the sprite. It stays null when the picture cannot
// be created, and the other methods test for that. A scale of 0 keeps the card unseen until the
// caller's entrance action enlarges it.
engine::Sprite* RingAlertExtra::addCard(const char* picture, float scale) {
  auto card = engine::Sprite::create(picture);
  if (!card) return nullptr;
  card->setPosition(DesignSpace::fromVisibleSize().centre());
  card->setScale(scale);
  card_ = card.get();
  addChild(card, 1);
  return card_;
}

// x and y are in the card picture's own space. A null result may be stored as it is, because
// hits() treats a null button as not touched.
engine::Sprite* RingAlertExtra::addButton(const char* picture, float x, float y) {
  if (!card_) return nullptr;
  auto button = engine::Sprite::create(picture);
  if (!button) return nullptr;
  button->setPosition(x, y);
  card_->addChild(button);
  return button.get();
}

// addcount is raised here and read by loadAds 0.3 s later, so the increment has to come first.
void RingAlertExtra::buildLevelComplete() {
  ++gameState().addcount;
  sound::playEffect("win_contest_music.mp3");
  runAction(engine::Sequence::create(engine::DelayTime::create(0.3),
                                     engine::CallFunc::create(this, [this] { loadAds(); })));
  if (!addCard("Alert_good_job.png", 0)) return;
  secondary_ = addButton("BT_Menu.png", 124, 130);
  rate_ = addButton("BT_Rate.png", 234, 130);
  primary_ = addButton("BT_Level_Next.png", 344, 130);
  card_->runAction(engine::ScaleTo::create(0.2, 1.1f * uniform_));
}

// With adverts active and addcount starting at 0, the first completed level makes it 1 and loads
// an advert; the second makes it 2, which resets it to 0 without one. So an advert is asked for
// after every other level.
void RingAlertExtra::loadAds() {
  if (!gameState().isAdActive) return;
  if (gameState().addcount == 1) {
    AdmobHelper::hideAd();
    AdmobHelper::loadAdmob();
  } else {
    gameState().addcount = 0;
  }
}

void RingAlertExtra::buildSocial() {
  sound::playEffect("popup_open.mp3");
  if (!addCard("social_media_alert.png", 0)) return;
  social_[0] = addButton("BT_facebook.png", 119, 192);
  social_[1] = addButton("BT_twitter.png", 229, 192);
  social_[2] = addButton("BT_youtube.png", 339, 192);
  social_[kPrivacyIndex] = addButton("privacy.png", 229, 100);
  if (engine::Sprite* privacy = social_[kPrivacyIndex]) {
    if (auto overlay = engine::Sprite::create("privacy1.png")) {
      const engine::Size size = privacy->getContentSize();
      overlay->setPosition(size.width / 2, size.height / 2);
      overlay->setVisible(false);
      // The overlay blinks, 0.2 s hidden and 0.2 s shown. This endless action must run on the
      // overlay and not on the card, because touchSocial refuses touches while the card has a
      // running action.
      overlay->runAction(engine::RepeatForever::create(
          engine::Sequence::create(engine::DelayTime::create(0.2), engine::Show::create(),
                                   engine::DelayTime::create(0.2), engine::Hide::create())));
      privacy->addChild(overlay);
    }
  }
  primary_ = addButton("BT_Close.png", 421, 412);
  // The entrance lasts 0.2 + 0.5 + 0.3 + 0.3 = 1.3 s, and touchSocial ignores touches until it is
  // over.
  card_->runAction(engine::Sequence::create(
      engine::DelayTime::create(0.2), engine::ScaleTo::create(0.5, uniform_, 0.95f * uniform_),
      engine::ScaleTo::create(0.3, 0.95f * uniform_, uniform_),
      engine::ScaleTo::create(0.3, uniform_)));
}

void RingAlertExtra::buildExit() {
  engine::Log::info("ex-init1");
  // addMenuItem chooses the buttons by the same indexScene test, so picture and buttons have to
  // change together.
  addCard(gameState().indexScene == kOnTitleScreen ? "Alert_Exit2.png" : "Alert_Exit.png",
          uniform_);
  engine::Log::info("ex-init2");
  if (!card_) return;
  card_->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2, 1.1f * uniform_),
                                            engine::ScaleTo::create(0.2, uniform_),
                                            engine::DelayTime::create(0.5)));
}

// In both variants primary_ is the button that stays on the current screen and secondary_ the one
// that leaves it. touchExit relies on these roles, not on the pictures.
void RingAlertExtra::addMenuItem() {
  if (gameState().AlertIndexEx != kExitFace) return;
  if (gameState().indexScene == kOnTitleScreen) {
    secondary_ = addButton("BT_YES.png", 149, 120);
    primary_ = addButton("BT_No.png", 309, 120);
  } else {
    primary_ = addButton("BT_Close.png", 421, 412);
    secondary_ = addButton("BT_No_now.png", 149, 120);
    rate_ = addButton("BT_Rateus.png", 309, 120);
  }
}

void RingAlertExtra::TouchStatus(bool enabled) { listener_->setEnabled(enabled); }

// The bounding box is in the parent's space, which is the card's, so it compares directly with
// cardPoint. It follows the button's current scale during a press animation.
bool RingAlertExtra::hits(const engine::Sprite* button, engine::Vec2 cardPoint) const {
  return button && button->getBoundingBox().containsPoint(cardPoint);
}

bool RingAlertExtra::wouldAct() const {
  if (!card_) return false;
  switch (gameState().AlertIndexEx) {
    case kLevelCompleteFace:
    case kExitFace:
      return true;
    case kSocialFace:
      // The same condition as in touchSocial; keep the two in step.
      return card_->getNumberOfRunningActions() == 0;
    default:
      return false;
  }
}

void RingAlertExtra::onTouchBegan(const engine::Touch& touch) {
  if (!card_) return;
  // The conversion undoes the card's position and scale, so buttons are tested at their picture
  // coordinates on any screen size.
  const engine::Vec2 cardPoint = card_->convertToNodeSpace(touch.getLocation());
  switch (gameState().AlertIndexEx) {
    case kLevelCompleteFace:
      touchLevelComplete(cardPoint);
      break;
    case kSocialFace:
      touchSocial(cardPoint);
      break;
    case kExitFace:
      touchExit(cardPoint);
      break;
    default:
      break;
  }
}

// The face is cleared before the 0.2 s animation, so a second tap in that time does nothing.
// Effects are stopped before the click is played, or the click would be cut off too.
void RingAlertExtra::pressAndClose(engine::Sprite* button, int code) {
  gameState().AlertIndexEx = kNoFace;
  sound::stopAllEffects();
  sound::playClick();
  button->runAction(engine::Sequence::create(
      engine::ScaleTo::create(0.1, 0.9f), engine::ScaleTo::create(0.1, 1.0f),
      engine::CallFunc::create(this, [this, code] { closeRingAlertDelay(code); })));
}

void RingAlertExtra::touchLevelComplete(engine::Vec2 cardPoint) {
  if (hits(primary_, cardPoint)) {
    pressAndClose(primary_, kNextLevelCode);
  } else if (hits(secondary_, cardPoint)) {
    pressAndClose(secondary_, kToPickerCode);
  } else if (hits(rate_, cardPoint)) {
    // AlertIndexEx is left alone here, so the card still answers after the visit to the store
    // page.
    sound::playClick();
    openStorePage();
  }
}

void RingAlertExtra::touchSocial(engine::Vec2 cardPoint) {
  if (card_->getNumberOfRunningActions() > 0) return;
  if (hits(primary_, cardPoint)) {
    sound::playClick();
    TouchStatus(false);
    // The 0.4 s wait lets the button's own press animation finish first. The card is hidden after
    // 1.4 s, and the fade then holds the removal back until 1.9 s.
    card_->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.4), engine::ScaleTo::create(0.5, 0.95f * uniform_, uniform_),
        engine::ScaleTo::create(0.5, uniform_, 0.95f * uniform_), engine::Hide::create(),
        engine::FadeTo::create(0.5, 0),
        engine::CallFunc::create(this, [this] { closeRingAlertDelay(kCloseCode); })));
    primary_->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2, 0.92f),
                                                 engine::ScaleTo::create(0.2, 1.0f)));
    return;
  }
  for (int index = 0; index < kLinkCount; ++index) {
    engine::Sprite* button = social_[index];
    if (!hits(button, cardPoint)) continue;
    sound::playClick();
    TouchStatus(false);
    // The listener is off for the 0.5 s of the press and on again before the link opens, as the
    // pop-up stays up. Index 2, for example, gives code 10, which closeRingAlertDelay maps back to
    // kSocialLinks[2].
    button->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.2, 0.9f), engine::ScaleTo::create(0.2, 1.0f),
        engine::DelayTime::create(0.1), engine::CallFunc::create(this, [this, index] {
          TouchStatus(true);
          closeRingAlertDelay(kFirstLinkCode + index);
        })));
    return;
  }
}

// The face is cleared at once, so taps during the delay do nothing. RingIndex changes when the
// delay ends, in someDelayToSet.
void RingAlertExtra::closeAfterDelay() {
  resumeSceneUpdates();
  scheduleOnce([this](float) { someDelayToSet(); }, kCloseDelaySeconds, "someDelayToSet");
  gameState().AlertIndexEx = kNoFace;
}

void RingAlertExtra::touchExit(engine::Vec2 cardPoint) {
  if (hits(primary_, cardPoint)) {
    sound::playClick();
    closeAfterDelay();
  } else if (hits(secondary_, cardPoint)) {
    gameState().AlertIndexEx = kNoFace;
    sound::stopAllEffects();
    sound::playClick();
    if (gameState().indexScene != kOnTitleScreen) {
      // Moving the layer away hides it at once while it stays in the tree for its delayed close.
      // That close is scheduled before the screen change, so it does not depend on the change
      // succeeding.
      setPosition(kFarOffScreen);
      closeAfterDelay();
      ScreenManager::onLevelSelect();
    } else if (gameState().isAvail) {
      // isAvail is used up before the advert is requested. This branch does not end the game
      // itself; a yes with isAvail false does.
      gameState().isAvail = false;
      AdmobHelper::setValueForCheckScreen("closeApp");
      AdmobHelper::loadAdmob();
    } else {
      engine::Director::getInstance()->end();
    }
  } else if (hits(rate_, cardPoint)) {
    sound::playClick();
    openStorePage();
  }
}

void RingAlertExtra::someDelayToSet() {
  gameState().RingIndex = kPopupClosed;
  gameState().AlertIndexEx = kNoFace;
  // Comes last, since removal can release the layer.
  removeFromParent();
}

// The next screen could not be built (the router said why): the card's buttons answer again.
void RingAlertExtra::offerAgain() { gameState().AlertIndexEx = kLevelCompleteFace; }

void RingAlertExtra::closeRingAlertDelay(int code) {
  // Codes 8 to 11 are links. They return early because opening one leaves the pop-up in place.
  if (code >= kFirstLinkCode && code < kFirstLinkCode + kLinkCount) {
    openLink(kSocialLinks[code - kFirstLinkCode]);
    return;
  }
  switch (code) {
    case kCloseCode:
      gameState().RingIndex = kPopupClosed;
      resumeSceneUpdates();
      removeFromParent();
      break;
    case kToPickerCode:
      resumeSceneUpdates();
      // pressAndClose has already cleared the face, so without offerAgain a failed screen change
      // would leave a card that ignores touches.
      if (!ScreenManager::onLevelSelect()) offerAgain();
      break;
    case kNextLevelCode:
      resumeSceneUpdates();
      // The join-the-dots numerals start again after the ninth.
      if (gameState().LevelNumber == level_number::kJoinDots && gameState().SelectedPicture == 9) {
        gameState().SelectedPicture = 0;
      }
      if (!ScreenManager::openActivity(gameState().LevelNumber)) offerAgain();
      break;
    default:
      engine::Log::warning("in-game pop-up: no action %d", code);
      break;
  }
}

}  // namespace game
