#pragma once
// The title screen. It opens under a loading cover whose bar fills on a 0.01 s timer (500 ticks,
// so 5 s at any frame rate), then plays the intro and offers a jumping play button that leads to
// the activity picker. Around that it hosts the outward links: sound, more games, rate, the
// social-links card and, on the back key, the exit confirmation.
//
//   loading   the bar fills; every tick forces input off
//   intro     (bar full = t 0) characters drop in 0-1.5 s, words 1.5-2.5 s, buttons 1-3 s,
//             the play button grows 1-2 s and starts jumping at 5.5 s
//   ready     t 5.8 s: input on (play works from here) and buttonsActive (the side buttons)
//   pop-up    input off until the pop-up signals RingIndex 20 (or the poster isWebPosterLoaded 2)
//   leaving   play: burst, Next_Wait 1 s later -> picker; isSplash cleared at the tap
//
// createReadyScene builds it as it stands once ready, without the bar and the intro: for a
// grown-up coming back from the corner, who has seen them.
//
// With a connection it also raises the promotion poster, asks the feed for one featured game's
// icon (shown in the new-game frame) and parks a hidden more-games pop-up that fills the list.
#include <algorithm>

#include "engine/base/Vec2.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchAllAtOnce.h"
#include "engine/render/Texture.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/SkeletonNode.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/popups/PromotionFeedSingleGame.h"
#include "game/screens/LoadingLayer.h"
#include "game/shell/DesignSpace.h"

namespace engine {
class Scene;
}  // namespace engine

namespace game {

class Splash : public engine::Layer {
 public:
  // Design point of the new-game frame: beside the rate button at the right edge, clear of every
  // other button (the feed's own stored place is above the visible area).
  static constexpr engine::Vec2 kNewGameFramePosition{930, 545};
  static constexpr int kLoadingDepth = 15;
  static constexpr int kMenuDepth = 10;
  static constexpr int kIdlePlayDepth = 5;  // the play button once the intro is over
  static constexpr int kNewGameFrameDepth = 14;
  static constexpr int kSocialDepth = 105;
  static constexpr int kPosterDepth = 102;
  static constexpr int kPosterTag = 102;
  static constexpr float kTickSeconds = 0.01f;
  static constexpr float kPercentPerTick = 0.2f;
  static constexpr float kFullPercent = 100;
  static constexpr int kCharacterCount = 3;  // the numbers 1, 2, 3 on the title
  static constexpr int kTitleWordCount = 2;
  static constexpr float kReadyAfterJumpSeconds = 0.3f;

  static engine::RefPtr<Splash> create();
  static engine::RefPtr<engine::Scene> createScene();
  static engine::RefPtr<engine::Scene> createReadyScene();
  ~Splash() override;
  bool init() override;
  // startsReady: as createReadyScene.
  bool init(bool startsReady);
  std::string className() const override { return "Splash"; }

  // Menu handlers.
  void onSound();
  void onMoreGame();
  void onRateUs();
  void onSocial();
  // The padlock: the parental gate, then the grown-ups' corner.
  void onGrownUps();

  // One tick of the loading bar; the last one starts the intro.
  void updateLines(float dt);
  // Per frame: pop-ups and the poster give input back.
  void checkSchedule(float dt);
  // 1 side buttons active, 2 play button starts jumping, 3-5 the characters' idle animations.
  void DelayTask(int step);
  // 1 "whoo_came.mp3", 4 "welcome_splash.mp3".
  void DelaySound(int sound);
  // Leaves for the activity picker.
  void Next_Wait();
  // The touch listener and the menu together.
  void TouchStatus(bool enabled);

  // The featured game's icon has arrived from the feed: shown in the new-game frame and kept for
  // later visits, unless the title screen has already been left (isSplash cleared).
  void onNewGameIcon(engine::RefPtr<engine::Texture> icon);

  bool isTouchEnabled() const;
  bool isIntroFinished() const { return introFinished_; }
  bool areButtonsActive() const { return buttonsActive_; }
  engine::Sprite* playButton() const { return play_; }
  engine::Sprite* newGameFrame() const { return newGameFrame_; }
  engine::Sprite* newGameIcon() const { return newGameIcon_; }
  engine::MenuItemImage* soundItem() const { return soundItem_; }
  engine::MenuItemImage* grownUpsItem() const { return grownUpsItem_; }
  // The bar's picture: null once it is full (or when its pictures are missing).
  engine::ProgressBar* loadingBar() const { return loading_ ? loading_->bar() : nullptr; }
  // 0.2 % a tick; 100 once the intro has started.
  float loadingPercent() const { return std::min(kFullPercent, ticks_ * kPercentPerTick); }

 private:
  bool addPlayButton();
  void addTitle();
  bool addMenuItem();
  engine::MenuItemImage* addItem(const char* picture, void (Splash::*handler)(), engine::Vec2 start,
                                 engine::Vec2 anchor);
  void SoundChecking();
  void requestNewGameIconWeb();
  bool Generatebird();
  void ForMoreAlert();
  // The promotion poster (AlertIndex 201) over the title screen.
  void showPoster();
  // Asks the feed for the featured game; its icon comes back through onNewGameIcon.
  void requestSingleGameIcon();
  void startIntro();
  // Every piece where the intro leaves it, input on.
  void showReady();
  // The play button's jump and pulse and the title words' pulse, from the end of the intro on.
  void startIdleMotion();
  // True when the cached more-games document and all its icons are there.
  bool isMoreGamesListReady() const;
  void raiseInGamePopup(int face, int depth);

  void onTouchesBegan(const std::vector<engine::Touch>& touches);
  void onTouchesEnded(const std::vector<engine::Touch>& touches);
  void onKeyReleased(engine::KeyCode key);

  DesignSpace design_;
  engine::Sprite* play_ = nullptr;
  engine::Sprite* title_ = nullptr;
  engine::Sprite* titleWords_[kTitleWordCount] = {};
  engine::SkeletonNode* characters_[kCharacterCount] = {};
  engine::Menu* menu_ = nullptr;
  engine::MenuItemImage* soundItem_ = nullptr;
  engine::MenuItemImage* moreGamesItem_ = nullptr;
  engine::MenuItemImage* rateItem_ = nullptr;
  engine::MenuItemImage* socialItem_ = nullptr;
  engine::MenuItemImage* grownUpsItem_ = nullptr;
  LoadingLayer* loading_ = nullptr;
  int ticks_ = 0;
  engine::Sprite* newGameFrame_ = nullptr;
  engine::Sprite* newGameIcon_ = nullptr;
  bool startsReady_ = false;
  bool introFinished_ = false;
  bool buttonsActive_ = false;
  engine::RefPtr<engine::EventListenerTouchAllAtOnce> touchListener_;
  engine::RefPtr<engine::EventListenerKeyboard> keyListener_;
  // Goes with the screen, and its pending replies with it.
  PromotionFeedSingleGame singleGameFeed_;
};

}  // namespace game
