#pragma once
// The pop-up every screen can raise over itself, with one of three faces chosen by AlertIndexEx:
//   1   level complete: good-job card with picker, rate and next-level buttons
//   3   social links: four link buttons and a close button (the title screen)
//   51  exit confirmation: yes/no on the title screen, close/not-now/rate elsewhere
// The raising screen switches its own input off, sets AlertIndexEx, and adds the pop-up. The
// pop-up reads AlertIndexEx again on every touch and clears it when a button acts, so a second tap
// during a press animation finds no face. Closing sets RingIndex to 20; the screen underneath sees
// it on its per-frame check and switches its input back on.
//
// Buttons are plain pictures on the card, placed in the card's own pixel space, and hit-tested in
// it; they scale with the card.
#include "engine/base/Vec2.h"
#include "engine/core/EventListenerTouchAllAtOnce.h"
#include "engine/scene/Layer.h"

namespace engine {
class Sprite;
}  // namespace engine

namespace game {

class RingAlertExtra : public engine::Layer {
 public:
  static constexpr int kLevelCompleteFace = 1;
  static constexpr int kSocialFace = 3;
  static constexpr int kExitFace = 51;
  static constexpr float kCloseDelaySeconds = 0.25f;
  // closeRingAlertDelay's codes; a link's code is kFirstLinkCode + its index (Facebook, Twitter,
  // YouTube, privacy policy).
  static constexpr int kCloseCode = 1;
  static constexpr int kToPickerCode = 2;
  static constexpr int kNextLevelCode = 3;
  static constexpr int kFirstLinkCode = 8;
  static constexpr int kLinkCount = 4;

  static engine::RefPtr<RingAlertExtra> create();
  ~RingAlertExtra() override;
  bool init() override;
  std::string className() const override { return "RingAlertExtra"; }

  // The pop-up's own touch listener on or off.
  void TouchStatus(bool enabled);
  // The actions behind the buttons: close, picker, next level, one of the four links.
  void closeRingAlertDelay(int code);
  // Closes: RingIndex 20, AlertIndexEx 0, removed from its parent.
  void someDelayToSet();
  // Interstitial pacing after a level.
  void loadAds();
  // The exit confirmation's buttons; nothing for the other faces.
  void addMenuItem();

  engine::Sprite* card() const { return card_; }

 private:
  void buildLevelComplete();
  void buildSocial();
  void buildExit();
  engine::Sprite* addCard(const char* picture, float scale);
  engine::Sprite* addButton(const char* picture, float x, float y);

  // Whether a touch on a button would be taken now: the face is still up (a pressed button clears
  // it) and the social card has finished moving.
  bool wouldAct() const;
  void onTouchBegan(const engine::Touch& touch);
  bool hits(const engine::Sprite* button, engine::Vec2 cardPoint) const;
  void touchLevelComplete(engine::Vec2 cardPoint);
  void offerAgain();
  void touchSocial(engine::Vec2 cardPoint);
  // The exit card: on the title screen yes (secondary) ends the game, or first shows the closing
  // advert; elsewhere not-now (secondary) goes to the picker and rate opens the store page.
  void touchExit(engine::Vec2 cardPoint);
  // Press animation of a button that leaves (scale 0.9 and back in 0.1 s each), then code.
  void pressAndClose(engine::Sprite* button, int code);
  void closeAfterDelay();

  float scaleX_ = 1, scaleY_ = 1, uniform_ = 1;
  engine::Sprite* card_ = nullptr;
  engine::Sprite* primary_ = nullptr;
  engine::Sprite* secondary_ = nullptr;
  engine::Sprite* rate_ = nullptr;
  engine::Sprite* social_[kLinkCount] = {};
  engine::RefPtr<engine::EventListenerTouchAllAtOnce> listener_;
};

}  // namespace game
