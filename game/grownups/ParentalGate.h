#pragma once
// The parental gate on screen: a dimmed screen, a card with the code written out in words, the
// digits typed so far, a keypad of 0-9, the tick and a close button (the rule is GateLock's).
// Raised over any screen; while it is up it takes every touch and the back key (which closes
// it), so nothing underneath hears them. It goes as soon as it is passed, failed or closed.
//
// Layout, in the card's own pixels (720 x 600, scaled by the uniform scale, centred): digits
// 1-5 on the upper row and 6-9, 0 on the lower one, 120 apart; the tick beside the digits typed;
// close on the top-right corner.
#include <array>
#include <functional>
#include <optional>

#include "engine/base/Vec2.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/grownups/GateLock.h"

namespace game::grownups {

class ParentalGate : public engine::Layer {
 public:
  static constexpr int kDepth = 300;
  static constexpr std::array<engine::Vec2, GateLock::kKeyCount> kKeyPlaces = {
      engine::Vec2{600, 120},  // 0
      {120, 236},
      {240, 236},
      {360, 236},
      {480, 236},
      {600, 236},  // 1-5
      {120, 120},
      {240, 120},
      {360, 120},
      {480, 120},   // 6-9
      {600, 350},   // tick, beside the typed digits
      {680, 548}};  // close

  // Raises the gate over parent (the running screen, or a scene). onPass runs once the code is
  // right; onEnd, if given, when the gate goes without passing. Null when its pictures are
  // missing: the gate then stays shut (nothing runs).
  static ParentalGate* raise(engine::Node& parent, std::function<void()> onPass,
                             std::function<void()> onEnd = {});
  // The running scene's gate, or null.
  static ParentalGate* current();

  bool init() override;
  std::string className() const override { return "ParentalGate"; }

  const GateLock& lock() const { return *lock_; }
  // Where key (0-9, GateLock::kOk, GateLock::kClose) is, in design points: where to tap it.
  engine::Vec2 designPointOf(int key) const;
  // The key under a point of the scene, or GateLock::kNoKey.
  int keyAt(engine::Vec2 scenePoint) const;

 private:
  void onBegan(const engine::Touch& touch);
  void onEnded(const engine::Touch& touch);
  void showTyped();
  void showPressed(int key, bool pressed);
  void settle();

  std::optional<GateLock> lock_;
  std::function<void()> onPass_;
  std::function<void()> onEnd_;
  engine::Sprite* card_ = nullptr;
  std::array<engine::Sprite*, GateLock::kKeyCount> keys_{};
  engine::Label* typed_ = nullptr;
  engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
  engine::RefPtr<engine::EventListenerKeyboard> keyListener_;
};

}  // namespace game::grownups
