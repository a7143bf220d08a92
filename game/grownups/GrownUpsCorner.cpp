#include "game/grownups/GrownUpsCorner.h"

#include <string>

#include "engine/base/Create.h"
#include "engine/core/Scene.h"
#include "engine/director/Director.h"
#include "game/grownups/ForgetConfirmation.h"
#include "game/grownups/GrownUpsLook.h"
#include "game/grownups/PlayTime.h"
#include "game/grownups/ProgressRecord.h"
#include "game/shell/DesignSpace.h"
#include "game/shell/GrownUpSettings.h"
#include "game/shell/ScreenManager.h"
#include "game/shell/SettingKeys.h"
#include "game/shell/Sound.h"
#include "game/shell/StoredSettings.h"

namespace game::grownups {

namespace {

constexpr const char* kBackground = "level_bg.png";
constexpr const char* kCard = "corner_card.png";
constexpr engine::Vec2 kChartAt{34, 160};
constexpr engine::Vec2 kPlayTimeAt{340, 64};
constexpr float kSwitchWordsX = 630;
constexpr float kSwitchX = 918;
constexpr engine::Vec2 kForgetAt{820, 130};
constexpr const char* kLinkGateGuards =
    "The code is asked before the store,\nweb pages, social sites or ads open.";
constexpr engine::Vec2 kCloseAt{958, 690};

bool isOn(GrownUpsCorner::Switch which) {
  switch (which) {
    case GrownUpsCorner::kSmallRange:
      return numberRange() == kSmallRange;
    case GrownUpsCorner::kMusic:
      return settings::getBool(keys::kIsSound);
    case GrownUpsCorner::kVoices:
      return isVoices();
    case GrownUpsCorner::kGuide:
      return isGuide();
    case GrownUpsCorner::kLinkGate:
      return isLinkGate();
    case GrownUpsCorner::kSwitchCount:
      break;
  }
  return false;
}

}  // namespace

engine::RefPtr<engine::Scene> GrownUpsCorner::createScene() {
  return engine::Scene::createWith(engine::create<GrownUpsCorner>());
}

std::string GrownUpsCorner::durationText(int seconds) {
  const int minutes = std::max(0, seconds) / 60;
  if (minutes < 60) return std::to_string(minutes) + " min";
  return std::to_string(minutes / 60) + " h " + std::to_string(minutes % 60) + " min";
}

bool GrownUpsCorner::init() {
  if (!Layer::init()) return false;
  engine::Director& director = *engine::Director::getInstance();
  const DesignSpace design = DesignSpace::forVisibleSize(director.getVisibleSize());
  if (auto background = engine::Sprite::create(kBackground)) {
    background->setPosition(design.point(512, 384));
    background->setScale(design.scaleX, design.scaleY);
    addChild(background);
  }
  auto card = engine::Sprite::create(kCard);
  auto menu = engine::Menu::create();
  auto chart = engine::create<ProgressChart>();
  if (!card || !menu || !chart) return false;
  card->setPosition(design.point(512, 384));
  card->setScale(design.uniformScale);
  card_ = card.get();
  addChild(card);
  menu->setPosition(0, 0);
  menu_ = menu.get();
  card_->addChild(menu, 2);

  if (auto title = outlinedLabel("Grown-ups' corner", 40)) {
    title->setPosition(500, 681);
    card_->addChild(title);
  }
  if (auto heading = label("What your child knows", 30)) {
    heading->setPosition(kChartAt.x + ProgressChart::kWidth / 2, 606);
    card_->addChild(heading);
  }
  chart->setPosition(kChartAt);
  chart_ = chart.get();
  card_->addChild(chart);
  auto playTime = label("", 24);
  if (!playTime) return false;
  playTime->setPosition(kPlayTimeAt);
  playTime_ = playTime.get();
  card_->addChild(playTime);
  showPlayTime();

  if (auto heading = label("Settings", 30)) {
    heading->setPosition(810, 606);
    card_->addChild(heading);
  }
  addSwitchRow(kSmallRange, "Only 1 to 5", 545);
  addSwitchRow(kMusic, "Music", 475);
  addSwitchRow(kVoices, "Voices and sounds", 405);
  addSwitchRow(kGuide, "Help when lost", 335);
  addSwitchRow(kLinkGate, "Gate before links\nout of the game", 265);
  if (auto guards = label(kLinkGateGuards, 18, kPlum, engine::TextAlignment::Left)) {
    guards->setAnchorPoint({0, 0.5f});
    guards->setPosition(kSwitchWordsX, 205);
    card_->addChild(guards);
  }
  showSwitches();
  forget_ = addItem("BT_Forget.png", kForgetAt, [this] { askToForget(); });
  close_ = addItem("BT_Close.png", kCloseAt, [] {
    sound::playClick();
    ScreenManager::onSplashReady();
  });
  if (!forget_ || !close_) return false;

  keyListener_ = engine::EventListenerKeyboard::create();
  keyListener_->onKeyReleased = [this](engine::KeyCode key) {
    if (key != engine::KeyCode::Back) return;
    if (confirmation_) {
      closeConfirmation(false);
    } else {
      ScreenManager::onSplashReady();
    }
  };
  director.getEventDispatcher().addEventListenerWithSceneGraphPriority(keyListener_, this);
  return true;
}

engine::MenuItemImage* GrownUpsCorner::addItem(const char* picture, engine::Vec2 at,
                                               std::function<void()> onTap) {
  auto item = engine::MenuItemImage::create(
      picture, picture, [onTap = std::move(onTap)](engine::MenuItemImage*) { onTap(); });
  if (!item) return nullptr;
  item->setPosition(at);
  menu_->addChild(item);
  return item.get();
}

void GrownUpsCorner::addSwitchRow(Switch which, const char* words, float y) {
  if (auto text = label(words, 22, kPlum, engine::TextAlignment::Left)) {
    text->setAnchorPoint({0, 0.5f});
    text->setPosition(kSwitchWordsX, y);
    card_->addChild(text);
  }
  switches_[which] = addItem("switch_off.png", {kSwitchX, y}, [this, which] { toggle(which); });
}

void GrownUpsCorner::showSwitches() {
  for (int which = 0; which < kSwitchCount; ++which) {
    engine::MenuItemImage* item = switches_[static_cast<size_t>(which)];
    const char* picture = isOn(static_cast<Switch>(which)) ? "switch_on.png" : "switch_off.png";
    if (item) item->setImages(picture, picture);
  }
}

void GrownUpsCorner::toggle(Switch which) {
  sound::playClick();
  const bool on = !isOn(which);
  switch (which) {
    case kSmallRange:
      setNumberRange(on ? grownups::kSmallRange : kFullRange);
      break;
    case kMusic:
      settings::setBool(keys::kIsSound, on);
      if (on) {
        sound::startMusic();
      } else {
        sound::pauseMusic();
      }
      break;
    case kVoices:
      setVoices(on);
      if (!on) sound::stopAllEffects();
      break;
    case kGuide:
      setGuide(on);
      break;
    case kLinkGate:
      setLinkGate(on);
      break;
    case kSwitchCount:
      break;
  }
  showSwitches();
}

void GrownUpsCorner::showPlayTime() {
  playTime_->setString("Played today: " + durationText(PlayTime::secondsToday()) +
                       "     This week: " + durationText(PlayTime::secondsThisWeek()));
}

void GrownUpsCorner::askToForget() {
  if (confirmation_) return;
  sound::playClick();
  auto confirmation =
      ForgetConfirmation::create([this](bool forget) { closeConfirmation(forget); });
  if (!confirmation) return;
  menu_->setEnabled(false);
  confirmation_ = confirmation.get();
  addChild(confirmation, 10);
}

void GrownUpsCorner::closeConfirmation(bool forget) {
  sound::playClick();
  if (forget) {
    ProgressRecord::forget();
    chart_->refresh();
    showPlayTime();
  }
  engine::Node* confirmation = confirmation_;
  confirmation_ = nullptr;
  menu_->setEnabled(true);
  // Not from inside the tap on its own button.
  scheduleOnce([confirmation](float) { confirmation->removeFromParent(); }, 0, "closeConfirmation");
}

}  // namespace game::grownups
