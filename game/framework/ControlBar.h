#pragma once
// The bar in the top corners of every activity: a menu button at the top left that folds out a
// home button and a sound button, and a more-games button at the top right. One menu holds the
// four items, in the order sound, home, more games, menu, so the menu button covers the folded-in
// buttons. Positions are design points; the items are scaled by the uniform scale.
//
//   folded in --menu--> folding out (home, sound, menu disabled for the pulse) --> folded out
//   folded out --menu--> folding in (disabled for the pulse) --> folded in
//
// The memory match folds out its own way (both buttons at once, shorter pulse):
// BarStyle::MatchCard. The activity picker folds out like the memory match, 5 design points lower,
// and its home button leads to the title screen: BarStyle::Picker.
#include <functional>

#include "engine/core/Action.h"
#include "engine/ui/Menu.h"
#include "game/shell/DesignSpace.h"

namespace game {

enum class BarStyle { Standard, MatchCard, Picker };

class ControlBar : public engine::Menu {
 public:
  static constexpr float kMoveSeconds = 0.2f;

  // touchStatus switches the owning screen's input; the more-games pop-up needs it off.
  static engine::RefPtr<ControlBar> create(BarStyle style, std::function<void(bool)> touchStatus);
  using engine::Menu::init;
  bool init(BarStyle style, std::function<void(bool)> touchStatus);
  std::string className() const override { return "ControlBar"; }

  // Applies the stored sound setting to the music and the sound button.
  void SoundChecking();
  void onMenu();
  void onSound();
  void onHome();
  void onMoreGame();
  // End of the menu button's pulse.
  void enableMenu();

  bool isMenuOpen() const { return menuOpen_; }
  engine::MenuItemImage* homeButton() const { return home_; }
  engine::MenuItemImage* soundButton() const { return sound_; }
  engine::MenuItemImage* moreGamesButton() const { return moreGames_; }

 private:
  engine::RefPtr<engine::MenuItemImage> makeButton(const char* picture, float x, float y,
                                                   void (ControlBar::*handler)());
  void foldOut();
  void foldIn();
  // Both buttons straight out or in at once (memory match, picker).
  void foldBoth(bool out);
  // Scale to factor x the uniform scale and back, each step stepSeconds long.
  engine::RefPtr<engine::FiniteTimeAction> pulse(float factor, float stepSeconds) const;

  BarStyle style_ = BarStyle::Standard;
  std::function<void(bool)> touchStatus_;
  DesignSpace design_;
  engine::MenuItemImage* sound_ = nullptr;
  engine::MenuItemImage* home_ = nullptr;
  engine::MenuItemImage* moreGames_ = nullptr;
  engine::MenuItemImage* menu_ = nullptr;
  bool menuOpen_ = false;
};

}  // namespace game
