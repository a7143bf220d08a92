#pragma once
// The grown-ups' corner, reached from the title screen's padlock button through the parental
// gate: what the child has learnt (ProgressChart), the time played today and this week, and the
// grown-ups' settings: numbers 1 to 5 only, music, voices and sounds, spoken help, the gate before
// links out of the game, and "forget the progress" behind its own confirmation. Close and the back
// key return to the title screen. Nothing here leaves the device.
//
// Layout, in the card's own pixels (1000 x 740, scaled by the uniform scale, centred): two tabs
// under the title, "Progress" (the chart and the play time, shown first) and "Settings" (the
// switches, what the link gate guards, and forget). Every text is at least
// ProgressChart::kSmallestText high.
#include <array>
#include <functional>

#include "engine/core/EventListenerKeyboard.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/grownups/ForgetConfirmation.h"
#include "game/grownups/ProgressChart.h"
#include "game/shell/Children.h"

namespace engine {
class Scene;
}

namespace game::grownups {

class GrownUpsCorner : public engine::Layer {
 public:
  enum Switch { kSmallRange, kMusic, kVoices, kGuide, kLinkGate, kSwitchCount };
  enum Page { kProgressPage, kSettingsPage, kPageCount };
  // Where the progress chart sits on the card (1000 x 740), in the card's pixels.
  static constexpr engine::Vec2 kChartPosition{30, 30};
  static constexpr engine::Size kCardSize{1000, 740};
  static constexpr int kConfirmationDepth = 10;  // the forget confirmation, over the card

  static engine::RefPtr<engine::Scene> createScene();
  bool init() override;
  std::string className() const override { return "GrownUpsCorner"; }

  // "12 min", "1 h 5 min", "0 min".
  static std::string durationText(int seconds);

  engine::MenuItemImage* switchItem(Switch which) const { return switches_[which]; }
  engine::MenuItemImage* tabItem(Page page) const { return tabs_[page]; }
  void showPage(Page page);
  Page page() const { return page_; }
  engine::MenuItemImage* forgetItem() const { return forget_; }
  // The badge of child (1 to 4; hidden beyond the family's count), the add button, the daily limit.
  engine::MenuItemImage* childItem(int child) const { return children_[child - 1]; }
  engine::MenuItemImage* addChildItem() const { return addChildButton_; }
  engine::MenuItemImage* dailyLimitItem() const { return dailyLimit_; }
  engine::MenuItemImage* closeItem() const { return close_; }
  // The confirmation's yes and no, while it is up (else null).
  engine::MenuItemImage* confirmYes() const {
    return confirmation_ ? confirmation_->yes() : nullptr;
  }
  engine::MenuItemImage* confirmNo() const { return confirmation_ ? confirmation_->no() : nullptr; }

 private:
  static engine::MenuItemImage* addItem(engine::Menu& menu, const char* picture, engine::Vec2 at,
                                        std::function<void()> onTap);
  bool addTabs();
  bool addSettingsPage();
  bool addChildrenRow();
  bool addDailyLimitRow();
  void selectChild(int child);
  // The chosen child's badge, progress, play time, range and daily limit.
  void showChild();
  void nextDailyLimit();
  void showDailyLimit();
  void addSwitchRow(Switch which, const char* words, float y);
  void showSwitches();
  void toggle(Switch which);
  void showPlayTime();
  void askToForget();
  void closeConfirmation(bool forget);

  engine::Sprite* card_ = nullptr;
  engine::Menu* menu_ = nullptr;          // the tabs and close
  engine::Menu* settingsMenu_ = nullptr;  // the switches and forget
  std::array<engine::Node*, kPageCount> pages_{};
  std::array<engine::MenuItemImage*, kPageCount> tabs_{};
  Page page_ = kProgressPage;
  ProgressChart* chart_ = nullptr;
  engine::Label* playTime_ = nullptr;
  std::array<engine::MenuItemImage*, kSwitchCount> switches_{};
  engine::MenuItemImage* forget_ = nullptr;
  engine::Label* who_ = nullptr;
  std::array<engine::MenuItemImage*, children::kMost> children_{};
  engine::MenuItemImage* addChildButton_ = nullptr;
  engine::MenuItemImage* dailyLimit_ = nullptr;
  engine::Label* dailyLimitWords_ = nullptr;
  engine::MenuItemImage* close_ = nullptr;
  ForgetConfirmation* confirmation_ = nullptr;
  engine::RefPtr<engine::EventListenerKeyboard> keyListener_;
};

}  // namespace game::grownups
