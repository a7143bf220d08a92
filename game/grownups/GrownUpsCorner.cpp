/*
 * Shows a card with two pages, one with the chart and the play time, the other with the settings.
 * A tap on a setting changes the stored value and then calls a show method, which reads the value
 * back and redraws, so the screen keeps no copy that could go stale. Changing the child redraws
 * both pages. The node pointers are plain ones that rely on the scene tree to keep the nodes
 * alive, and init() must fill them before the first show method that uses them.
 */
#include "game/grownups/GrownUpsCorner.h"

#include <algorithm>
#include <string>

#include "engine/base/Create.h"
#include "engine/core/Scene.h"
#include "engine/director/Director.h"
#include "game/grownups/ForgetConfirmation.h"
#include "game/grownups/GrownUpsLook.h"
#include "game/grownups/PlayTime.h"
#include "game/grownups/ProgressRecord.h"
#include "game/shell/Children.h"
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
constexpr float kTitleY = 681;
constexpr float kTabsY = 600;
constexpr std::array<float, GrownUpsCorner::kPageCount> kTabX = {380, 620};
constexpr std::array<const char*, GrownUpsCorner::kPageCount> kTabWords = {"Progress", "Settings"};
constexpr float kTabText = 28;
constexpr engine::Vec2 kChartAt = GrownUpsCorner::kChartPosition;
// The play time label hangs on the page beside the chart, not inside it, so the chart's own
// position is added to its offsets.
constexpr engine::Vec2 kPlayTimeAt{kChartAt.x + ProgressChart::kWidth / 2,
                                   kChartAt.y + ProgressChart::kPlayTimeY};
constexpr float kSwitchText = 28;
constexpr float kSwitchWordsX = 150;
constexpr float kSwitchX = 820;
constexpr float kFirstSwitchY = 465;
constexpr float kSwitchPitch = 60;
constexpr float kSwitchScale = 0.85f;
constexpr float kGuardsText = 24;
constexpr float kChildrenY = 535;
constexpr float kFirstChildX = 600;
constexpr float kChildPitch = 84;
constexpr float kOtherChildScale = 0.75f;
constexpr float kDailyLimitY = 100;
constexpr float kDailyLimitButtonX = 470;
constexpr engine::Vec2 kForgetAt{800, kDailyLimitY};
constexpr engine::Vec2 kCloseAt{958, 690};
constexpr const char* kLinkGateGuards =
    "The code is asked before the store, web pages,\nsocial sites or ads open.";

// Reads the setting itself at each call instead of remembering it, so toggle() flips what is
// stored now. For the number range, whatever is not the small range counts as off.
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
    // Listed so that the switch names every enumerator; it is a count, not a setting, and gives
    // false.
    case GrownUpsCorner::kSwitchCount:
      break;
  }
  return false;
}

}  // namespace

engine::RefPtr<engine::Scene> GrownUpsCorner::createScene() {
  return engine::Scene::createWith(engine::create<GrownUpsCorner>());
}

// Whole minutes, rounded down, with negative input taken as 0: 59 s gives "0 min", 3599 s "59
// min", 3600 s "1 h 0 min" and 7500 s "2 h 5 min".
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
    background->setPosition(design.centre());
    // Stretched separately in x and y to fit the screen; the card below takes one scale for both,
    // which keeps its text and buttons in proportion.
    background->setScale(design.scaleX, design.scaleY);
    addChild(background);
  }
  auto card = engine::Sprite::create(kCard);
  auto menu = engine::Menu::create();
  auto chart = engine::create<ProgressChart>();
  auto progress = engine::Node::create();
  auto playTime = label("", ProgressChart::kSmallestText);
  // These are used without a test from here on, so init() gives up if one is missing. The
  // background and the title are decoration and may be absent.
  if (!card || !menu || !chart || !progress || !playTime) return false;
  card->setPosition(design.centre());
  card->setScale(design.uniformScale);
  card_ = card.get();
  addChild(card);
  menu->setPosition(0, 0);
  menu_ = menu.get();
  card_->addChild(menu, 2);

  if (auto title = outlinedLabel("Grown-ups' corner", 40)) {
    title->setPosition(500, kTitleY);
    card_->addChild(title);
  }
  pages_[kProgressPage] = progress.get();
  card_->addChild(progress);
  chart->setPosition(kChartAt);
  chart_ = chart.get();
  progress->addChild(chart);
  playTime->setPosition(kPlayTimeAt);
  playTime_ = playTime.get();
  progress->addChild(playTime);
  showPlayTime();

  // Needs card_, menu_, chart_ and playTime_ already set: addSettingsPage() calls showChild(),
  // which redraws the chart and the play time too.
  if (!addSettingsPage() || !addTabs()) return false;
  close_ = addItem(*menu_, "BT_Close.png", kCloseAt, [] {
    sound::playClick();
    ScreenManager::onSplashReady();
  });
  if (!close_) return false;
  // Comes after both pages and both tabs exist, since it uses them all untested.
  showPage(kProgressPage);

  keyListener_ = engine::EventListenerKeyboard::create();
  keyListener_->onKeyReleased = [this](engine::KeyCode key) {
    if (key != engine::KeyCode::Back) return;
    // With the question open, Back answers no and stays here; otherwise it leaves the corner as
    // the close button does, but without the click.
    if (confirmation_) {
      closeConfirmation(false);
    } else {
      ScreenManager::onSplashReady();
    }
  };
  director.getEventDispatcher().addEventListenerWithSceneGraphPriority(keyListener_, this);
  return true;
}

bool GrownUpsCorner::addTabs() {
  for (int page = 0; page < kPageCount; ++page) {
    const auto which = static_cast<Page>(page);
    engine::MenuItemImage* tab =
        addItem(*menu_, "corner_tab_off.png", {kTabX[page], kTabsY}, [this, which] {
          // The open page's tab is inert, without even a click.
          if (page_ == which) return;
          sound::playClick();
          showPage(which);
        });
    if (!tab) return false;
    if (auto words = outlinedLabel(kTabWords[page], kTabText)) {
      const engine::Size size = tab->getContentSize();
      words->setPosition(size.width / 2, size.height / 2 + 3);
      tab->addChild(words, 1);
    }
    tabs_[page] = tab;
  }
  return true;
}

bool GrownUpsCorner::addSettingsPage() {
  auto page = engine::Node::create();
  auto menu = engine::Menu::create();
  if (!page || !menu) return false;
  pages_[kSettingsPage] = page.get();
  card_->addChild(page);
  menu->setPosition(0, 0);
  // A second menu, inside the page, so its buttons are hidden along with the page while the tabs
  // and the close button in menu_ stay.
  settingsMenu_ = menu.get();
  page->addChild(menu, 2);
  // Indexed by Switch, so the words must stay in the order of its enumerators.
  constexpr std::array<const char*, kSwitchCount> kWords = {"Only 1 to 5", "Music",
                                                            "Voices and sounds", "Help when lost",
                                                            "Gate before links out of the game"};
  // Rows go down from 465 in steps of 60: 465, 405, 345, 285, 225.
  for (int which = 0; which < kSwitchCount; ++which) {
    addSwitchRow(static_cast<Switch>(which), kWords[static_cast<size_t>(which)],
                 kFirstSwitchY - static_cast<float>(which) * kSwitchPitch);
  }
  if (auto guards = label(kLinkGateGuards, kGuardsText, kPlum, engine::TextAlignment::Left)) {
    guards->setAnchorPoint({0, 0.5f});
    // One row below the last switch, then 8 up: 465 - 5 * 60 + 8 = 173.
    guards->setPosition(kSwitchWordsX,
                        kFirstSwitchY - static_cast<float>(kSwitchCount) * kSwitchPitch + 8);
    pages_[kSettingsPage]->addChild(guards);
  }
  showSwitches();
  if (!addChildrenRow() || !addDailyLimitRow()) return false;
  // Not earlier: showChild() uses the name label, the badges, the add button and the daily limit's
  // words without testing them, and the two rows above create these.
  showChild();
  forget_ = addItem(*settingsMenu_, "BT_Forget.png", kForgetAt, [this] { askToForget(); });
  return forget_ != nullptr;
}

// Also sets the starting state: the tabs are created with the off picture, and the one of the page
// shown gets the on picture here.
void GrownUpsCorner::showPage(Page page) {
  page_ = page;
  for (int p = 0; p < kPageCount; ++p) {
    pages_[p]->setVisible(p == page);
    const char* picture = p == page ? "corner_tab_on.png" : "corner_tab_off.png";
    tabs_[p]->setImages(picture, picture);
  }
}

// The returned pointer is borrowed: the menu holds the item. It is null when the item cannot be
// made, which callers must test. onTap is called without a test, so it must not be empty.
engine::MenuItemImage* GrownUpsCorner::addItem(engine::Menu& menu, const char* picture,
                                               engine::Vec2 at, std::function<void()> onTap) {
  auto item = engine::MenuItemImage::create(
      picture, picture, [onTap = std::move(onTap)](engine::MenuItemImage*) { onTap(); });
  if (!item) return nullptr;
  item->setPosition(at);
  menu.addChild(item);
  return item.get();
}

// A switch that cannot be made leaves a null in switches_ and the page is still built;
// showSwitches() skips it. Each switch starts with the off picture until showSwitches() sets the
// right one.
void GrownUpsCorner::addSwitchRow(Switch which, const char* words, float y) {
  if (auto text = label(words, kSwitchText, kPlum, engine::TextAlignment::Left)) {
    text->setAnchorPoint({0, 0.5f});
    text->setPosition(kSwitchWordsX, y);
    pages_[kSettingsPage]->addChild(text);
  }
  switches_[which] =
      addItem(*settingsMenu_, "switch_off.png", {kSwitchX, y}, [this, which] { toggle(which); });
  if (switches_[which]) switches_[which]->setScale(kSwitchScale);
}

bool GrownUpsCorner::addChildrenRow() {
  auto who = label("", kSwitchText, kPlum, engine::TextAlignment::Left);
  if (!who) return false;
  who->setAnchorPoint({0, 0.5f});
  who->setPosition(kSwitchWordsX, kChildrenY);
  who_ = who.get();
  pages_[kSettingsPage]->addChild(who);
  // Children are numbered from 1, the array from 0. A badge is made for every possible child and
  // showChild() hides the unused ones, so adding a child later creates no nodes.
  for (int child = 1; child <= children::kMost; ++child) {
    const std::string picture = "child_" + std::to_string(child) + ".png";
    children_[static_cast<size_t>(child - 1)] =
        addItem(*settingsMenu_, picture.c_str(),
                {kFirstChildX + static_cast<float>(child - 1) * kChildPitch, kChildrenY},
                [this, child] { selectChild(child); });
    // Unlike a missing switch, a missing badge fails the page, as showChild() uses every badge
    // untested.
    if (!children_[static_cast<size_t>(child - 1)]) return false;
  }
  addChildButton_ = addItem(*settingsMenu_, "child_add.png", {kFirstChildX, kChildrenY}, [this] {
    sound::playClick();
    PlayTime::flush();  // the time so far is the last child's
    // When no child could be added, the screen stays as it was.
    if (children::add()) showChild();
  });
  return addChildButton_ != nullptr;
}

bool GrownUpsCorner::addDailyLimitRow() {
  if (auto words = label("Daily limit", kSwitchText, kPlum, engine::TextAlignment::Left)) {
    words->setAnchorPoint({0, 0.5f});
    words->setPosition(kSwitchWordsX, kDailyLimitY);
    pages_[kSettingsPage]->addChild(words);
  }
  dailyLimit_ = addItem(*settingsMenu_, "corner_tab_off.png", {kDailyLimitButtonX, kDailyLimitY},
                        [this] { nextDailyLimit(); });
  auto value = outlinedLabel("", kTabText);
  if (!dailyLimit_ || !value) return false;
  const engine::Size size = dailyLimit_->getContentSize();
  value->setPosition(size.width / 2, size.height / 2 + 3);
  dailyLimitWords_ = value.get();
  dailyLimit_->addChild(value, 1);
  showDailyLimit();
  return true;
}

void GrownUpsCorner::selectChild(int child) {
  // Tapping the current child returns before the flush and the redraws, as there is nothing to
  // change over.
  if (child == children::current()) return;
  sound::playClick();
  PlayTime::flush();  // the time so far is the last child's
  children::select(child);
  showChild();
}

// Redraws both pages, the hidden one included, so nothing of the previous child is left and
// changing tabs needs no refresh.
void GrownUpsCorner::showChild() {
  const int count = children::count();
  const int current = children::current();
  who_->setString("Who is playing? " + children::nameOf(current));
  for (int child = 1; child <= children::kMost; ++child) {
    engine::MenuItemImage* badge = children_[static_cast<size_t>(child - 1)];
    badge->setVisible(child <= count);
    badge->setScale(child == current ? 1.0f : kOtherChildScale);
  }
  addChildButton_->setVisible(count < children::kMost);
  // Takes the place of the first hidden badge: with 2 children, 600 + 2 * 84 = 768, where the
  // third badge would be.
  addChildButton_->setPosition(kFirstChildX + static_cast<float>(count) * kChildPitch, kChildrenY);
  addChildButton_->setScale(kOtherChildScale);
  chart_->refresh();
  showPlayTime();
  showSwitches();
  showDailyLimit();
}

void GrownUpsCorner::nextDailyLimit() {
  sound::playClick();
  const int now = dailyLimitMinutes();
  const auto* at = std::find(std::begin(kDailyLimits), std::end(kDailyLimits), now);
  // Steps to the next entry and wraps from the last to the first; a stored value that is not in
  // kDailyLimits also goes to the first. The test for the end must come before at + 1, which may
  // not be formed from the end.
  const auto* next = at == std::end(kDailyLimits) || at + 1 == std::end(kDailyLimits)
                         ? std::begin(kDailyLimits)
                         : at + 1;
  setDailyLimitMinutes(*next);
  showDailyLimit();
}

void GrownUpsCorner::showDailyLimit() {
  const int minutes = dailyLimitMinutes();
  // Zero or less reads as "Off".
  dailyLimitWords_->setString(minutes > 0 ? std::to_string(minutes) + " min" : "Off");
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
  // Taken before the setting changes, since isOn() reads the setting.
  const bool on = !isOn(which);
  switch (which) {
    case kSmallRange:
      // Qualified because inside the class the plain name is the enumerator of Switch, not the
      // range.
      setNumberRange(on ? grownups::kSmallRange : kFullRange);
      break;
    case kMusic:
      settings::setBool(keys::kIsSound, on);
      // Besides storing the setting, the music itself is started or paused, so the change is heard
      // at once.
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
  // The name is put in front only when there are several children to tell apart.
  const std::string whose =
      children::count() > 1 ? children::nameOf(children::current()) + ":  " : "";
  playTime_->setString(whose + "Played today: " + durationText(PlayTime::secondsToday()) +
                       "    This week: " + durationText(PlayTime::secondsThisWeek()) +
                       "    Four weeks: " + durationText(PlayTime::secondsLastFourWeeks()));
}

void GrownUpsCorner::askToForget() {
  if (confirmation_) return;
  sound::playClick();
  auto confirmation =
      ForgetConfirmation::create([this](bool forget) { closeConfirmation(forget); });
  // Returns before the menus are disabled; otherwise a card that could not be made would leave
  // them dead, with no answer to enable them again.
  if (!confirmation) return;
  menu_->setEnabled(false);
  settingsMenu_->setEnabled(false);
  confirmation_ = confirmation.get();
  // Added to the layer and not to the card, because it places and scales itself by the whole
  // screen.
  addChild(confirmation, kConfirmationDepth);
}

void GrownUpsCorner::closeConfirmation(bool forget) {
  sound::playClick();
  if (forget) {
    ProgressRecord::forget();
    chart_->refresh();
    showPlayTime();
  }
  // The member is cleared at once while a local keeps the node for the delayed removal: from here
  // on Back leaves the corner again and askToForget() may open a new question. Removing the node
  // right here could destroy the button whose callback is still running.
  engine::Node* confirmation = confirmation_;
  confirmation_ = nullptr;
  menu_->setEnabled(true);
  settingsMenu_->setEnabled(true);
  // Not from inside the tap on its own button.
  scheduleOnce([confirmation](float) { confirmation->removeFromParent(); }, 0, "closeConfirmation");
}

}  // namespace game::grownups
