/*
 * Builds the four corner buttons and animates two of them in and out from behind the menu button.
 * onMenu starts a fold and locks the buttons, and enableMenu unlocks them when the pulse ends.
 * BarStyle picks the fold, the pulse length and where home leads. Input of the owning screen is
 * switched through the touchStatus callback, while the sound state is kept in the stored settings.
 */
#include "game/framework/ControlBar.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/ui/MenuItemImage.h"
#include "game/config/BuildConfig.h"
#include "game/framework/SoundButton.h"
#include "game/popups/PopupDepth.h"
#include "game/popups/RingAlert_MoreGame.h"
#include "game/shell/AdmobHelper.h"
#include "game/shell/GameState.h"
#include "game/shell/LeaveGame.h"
#include "game/shell/ScreenManager.h"
#include "game/shell/SettingKeys.h"
#include "game/shell/Sound.h"
#include "game/shell/StoredSettings.h"

namespace game {

namespace {
constexpr float kBarY = 710;
constexpr float kMenuX = 68;
constexpr float kMoreGamesX = 956;
constexpr float kFoldStep = 100;  // design points between folded-out buttons
constexpr float kPickerFoldY = 705;
}  // namespace

engine::RefPtr<ControlBar> ControlBar::create(BarStyle style,
                                              std::function<void(bool)> touchStatus) {
  return engine::create<ControlBar>(style, std::move(touchStatus));
}

bool ControlBar::init(BarStyle style, std::function<void(bool)> touchStatus) {
  if (!Menu::init()) return false;
  style_ = style;
  touchStatus_ = std::move(touchStatus);
  design_ = DesignSpace::fromVisibleSize();
  setPosition(0, 0);

  auto sound = makeButton(sound_button::kOnPicture, kMenuX, kBarY, &ControlBar::onSound);
  auto home = makeButton("BT_Home.png", kMenuX, kBarY, &ControlBar::onHome);
  auto moreGames = makeButton("BT_Level_MoreApps.png", kMoreGamesX, kBarY, &ControlBar::onMoreGame);
  auto menu = makeButton("BT_Menu.png", kMenuX, kBarY, &ControlBar::onMenu);
  // Checked before any pointer is stored or child added, so a bar is either complete or refused.
  // The raw pointers kept below stay valid because the menu holds the items as children.
  if (!sound || !home || !moreGames || !menu) return false;
  sound_ = sound.get();
  home_ = home.get();
  moreGames_ = moreGames.get();
  menu_ = menu.get();
  sound_->setVisible(false);
  home_->setVisible(false);
  addChild(sound);
  addChild(home);
  addChild(moreGames);
  addChild(menu);
  return true;
}

engine::RefPtr<engine::MenuItemImage> ControlBar::makeButton(const char* picture, float x, float y,
                                                             void (ControlBar::*handler)()) {
  // The same picture serves both image arguments, so a press shows no change of picture; the
  // handlers give feedback by sound and, for some buttons, a pulse.
  auto item = engine::MenuItemImage::create(
      picture, picture, [this, handler](engine::MenuItemImage*) { (this->*handler)(); });
  if (!item) return nullptr;
  item->setPosition(design_.point(x, y));
  item->setScale(design_.uniformScale);
  return item;
}

engine::RefPtr<engine::FiniteTimeAction> ControlBar::pulse(float factor, float stepSeconds) const {
  const float uniform = design_.uniformScale;
  return engine::Sequence::create(engine::ScaleTo::create(stepSeconds, uniform * factor),
                                  engine::ScaleTo::create(stepSeconds, uniform));
}

void ControlBar::SoundChecking() { sound_button::followSetting(*sound_); }

void ControlBar::onMenu() {
  sound::playClick();
  if (menuOpen_) {
    foldIn();
  } else {
    foldOut();
  }
  // Home and sound are locked along with the menu so that none can be tapped in mid-slide, and a
  // second fold cannot start over the first.
  home_->setEnabled(false);
  sound_->setEnabled(false);
  menu_->setEnabled(false);
  // The pulse has two steps, so it lasts 0.4 s for Standard and 0.2 s otherwise. That matches the
  // folds: two moves of kMoveSeconds in turn, or a single one.
  const float step = style_ == BarStyle::Standard ? 0.2f : 0.1f;
  menu_->runAction(engine::Sequence::create(
      pulse(1.05f, step), engine::CallFunc::create(this, [this] { enableMenu(); })));
}

void ControlBar::foldBoth(bool out) {
  const float uniform = design_.uniformScale;
  // The resting point scales per axis but the fold distance by the uniform scale. With scaleX 1
  // and uniform scale 0.5, home stops at 68 + 50 = 118 and sound at 68 + 100 = 168.
  const float y = (style_ == BarStyle::Picker ? kPickerFoldY : kBarY) * design_.scaleY;
  const float x = kMenuX * design_.scaleX;
  if (!out) {
    for (engine::MenuItemImage* button : {home_, sound_}) {
      // Hide comes last so the button stays visible while it slides back.
      button->runAction(engine::Sequence::create(engine::MoveTo::create(kMoveSeconds, {x, y}),
                                                 engine::Hide::create()));
    }
    return;
  }
  home_->runAction(engine::Sequence::create(
      engine::Show::create(), engine::MoveTo::create(kMoveSeconds, {x + kFoldStep * uniform, y})));
  sound_->runAction(engine::Sequence::create(
      engine::Show::create(),
      engine::MoveTo::create(kMoveSeconds, {x + 2 * kFoldStep * uniform, y})));
}

void ControlBar::foldOut() {
  // Flipped as the movement starts, so isMenuOpen() tells the direction of the fold, not that it
  // has finished.
  menuOpen_ = true;
  if (style_ != BarStyle::Standard) {
    foldBoth(true);
    return;
  }
  home_->runAction(engine::Sequence::create(
      engine::Show::create(),
      engine::MoveTo::create(kMoveSeconds, design_.point(kMenuX + kFoldStep, kBarY))));
  // Sound waits, still hidden, while home slides from 68 to 168. It is then placed at 168 and
  // slides on to 268, so it seems to come out from behind home.
  sound_->runAction(engine::Sequence::create(
      engine::DelayTime::create(kMoveSeconds),
      engine::Place::create(design_.point(kMenuX + kFoldStep, kBarY)), engine::Show::create(),
      engine::MoveTo::create(kMoveSeconds, design_.point(kMenuX + 2 * kFoldStep, kBarY))));
}

void ControlBar::foldIn() {
  menuOpen_ = false;
  if (style_ != BarStyle::Standard) {
    foldBoth(false);
    return;
  }
  const engine::Vec2 rest = design_.point(kMenuX, kBarY);
  // The reverse of foldOut: home waits while sound moves from 268 to 168, then both travel to 68
  // together and hide.
  home_->runAction(engine::Sequence::create(engine::DelayTime::create(kMoveSeconds),
                                            engine::MoveTo::create(kMoveSeconds, rest),
                                            engine::Hide::create()));
  sound_->runAction(engine::Sequence::create(
      engine::MoveTo::create(kMoveSeconds, design_.point(kMenuX + kFoldStep, kBarY)),
      engine::MoveTo::create(kMoveSeconds, rest), engine::Hide::create()));
}

void ControlBar::enableMenu() {
  // onMenu disables home and sound as a pair, so sound's state stands for both.
  if (!sound_->isEnabled()) {
    home_->setEnabled(true);
    sound_->setEnabled(true);
  }
  menu_->setEnabled(true);
}

void ControlBar::onSound() {
  sound_->runAction(pulse(0.9f, 0.2f));
  sound::playClick();
  // The setting still holds the state before the tap; each branch changes music, picture and
  // setting together so the three agree.
  if (settings::getBool(keys::kIsSound)) {
    sound::pauseMusic();
    sound_button::show(*sound_, false);
    settings::setBool(keys::kIsSound, false);
  } else {
    sound::resumeMusic();
    // Resuming has no effect if no music was started before, for example when sound was off from
    // the beginning, so it is started here.
    if (!sound::isMusicPlaying()) sound::startMusic();
    sound_button::show(*sound_, true);
    settings::setBool(keys::kIsSound, true);
  }
}

void ControlBar::onHome() {
  // Stopped before the click is played, or the click would be cut off too.
  sound::stopAllEffects();
  sound::playClick();
  // A screen that cannot be built leaves this one, which takes touches again.
  if (style_ == BarStyle::Picker) {
    // The picker switches its whole screen off through the callback; the other styles disable just
    // this bar. Either way a failed change of screen undoes it.
    if (touchStatus_) touchStatus_(false);
    if (!ScreenManager::onSplash() && touchStatus_) touchStatus_(true);
    return;
  }
  setEnabled(false);
  if (!ScreenManager::onLevelSelect()) setEnabled(true);
}

void ControlBar::onMoreGame() {
  moreGames_->runAction(pulse(1.05f, 0.2f));
  sound::playClick();
  // Without a connection the tap gives just the pulse and the click.
  if (!AdmobHelper::isInternetConnected()) return;
  if (!gameState().isLoadMoreGames) {
    links::leaveGame([] { AdmobHelper::showMoreApps(config::kDeveloperPageLink); });
    return;
  }
  // Switched off before the pop-up is added, so the screen beneath takes no taps meant for it.
  if (touchStatus_) touchStatus_(false);
  gameState().AlertIndex_MoreGame = RingAlert_MoreGame::kListFace;
  engine::Node* screen = getParent();
  if (!screen) return;
  if (auto popup = RingAlert_MoreGame::create()) {
    // Added to the screen, not to this menu, so kPopupDepth orders it among the screen's own
    // children. The tag lets it be found there.
    screen->addChild(popup, kPopupDepth, RingAlert_MoreGame::kTag);
  }
}

}  // namespace game
