/*
 * Puts a code lock on screen and lets exactly one of two callbacks run, depending on how the lock
 * ends. The card, its keys and the line of typed digits are only the picture; the rule lives in
 * the GateLock held in lock_. Touches are turned into key numbers, handed to the lock, and the
 * picture is then redrawn from what the lock reports. Touch ends and the back key both finish in
 * settle(), which does nothing while the lock is open and otherwise takes the layer down and runs
 * the matching callback.
 */
#include "game/grownups/ParentalGate.h"

#include <string>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Scene.h"
#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "game/grownups/GrownUpsLook.h"
#include "game/shell/DesignSpace.h"
#include "game/shell/Sound.h"

namespace game::grownups {

namespace {

constexpr const char* kCard = "gate_card.png";
constexpr const char* kKey = "gate_key.png";
constexpr const char* kKeyPressed = "gate_key_pressed.png";
constexpr const char* kOkKey = "gate_ok.png";
constexpr const char* kCloseKey = "BT_Close.png";
constexpr engine::Vec2 kTitleAt{360, 541};
constexpr engine::Vec2 kInstructionAt{360, 452};
constexpr engine::Vec2 kTypedAt{330, 350};

// Its own source, so that opening the gate leaves the activities' draws as they are; seeded once
// from the shared source, so a seeded run still replays.
engine::Random& codeSource() {
  static engine::Random random(engine::Random::shared().next());
  return random;
}

}  // namespace

// Hands the new layer to parent, whose reference keeps it alive, so the returned pointer is good
// only while the gate is up. The callbacks are stored after init() has run and before the gate
// joins the parent. When building fails, neither of them is called.
ParentalGate* ParentalGate::raise(engine::Node& parent, std::function<void()> onPass,
                                  std::function<void()> onEnd) {
  auto gate = engine::create<ParentalGate>();
  if (!gate) {
    engine::Log::error("parental gate: could not be built; the way stays shut");
    return nullptr;
  }
  gate->onPass_ = std::move(onPass);
  gate->onEnd_ = std::move(onEnd);
  parent.addChild(gate, kDepth);
  engine::Log::info("parental gate: up");
  return gate.get();
}

// Searches the whole node tree with an explicit stack, since a gate may hang from a screen deep in
// the scene as well as from the scene itself. It returns at the first gate found.
ParentalGate* ParentalGate::current() {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene) return nullptr;
  std::vector<engine::Node*> pending{scene};
  while (!pending.empty()) {
    engine::Node* node = pending.back();
    pending.pop_back();
    if (auto* gate = dynamic_cast<ParentalGate*>(node)) return gate;
    for (const auto& child : node->getChildren()) pending.push_back(child.get());
  }
  return nullptr;
}

bool ParentalGate::init() {
  if (!Layer::init()) return false;
  engine::Director& director = *engine::Director::getInstance();
  const DesignSpace design = DesignSpace::forVisibleSize(director.getVisibleSize());
  // Drawn before anything else is built: the instruction, showTyped() and the listeners all read
  // lock_ without checking that it holds a value.
  lock_.emplace(GateLock::drawCode(codeSource()));

  auto dim = engine::LayerColor::create(kDim);
  auto card = engine::Sprite::create(kCard);
  if (!dim || !card) return false;
  addChild(dim);
  card->setPosition(design.centre());
  card->setScale(design.uniformScale);
  card_ = card.get();
  addChild(card);

  // The loop index is the lock's own key number, so keys_, kKeyPlaces and GateLock must agree on
  // the order. Digits come first at their own value, which is why std::to_string(key) gives the
  // right numeral.
  for (int key = 0; key < static_cast<int>(keys_.size()); ++key) {
    const char* picture = key == GateLock::kOk      ? kOkKey
                          : key == GateLock::kClose ? kCloseKey
                                                    : kKey;
    auto sprite = engine::Sprite::create(picture);
    if (!sprite) return false;
    sprite->setPosition(kKeyPlaces[static_cast<size_t>(key)]);
    if (GateLock::isDigit(key)) {
      const engine::Size size = sprite->getContentSize();
      if (auto digit = outlinedLabel(std::to_string(key), 52)) {
        digit->setPosition(size.width / 2, size.height / 2 + 4);
        sprite->addChild(digit);
      }
    }
    keys_[static_cast<size_t>(key)] = sprite.get();
    card_->addChild(sprite);
  }

  if (auto title = outlinedLabel("For grown-ups", 40)) {
    title->setPosition(kTitleAt);
    card_->addChild(title);
  }
  if (auto instruction =
          label("Tap " + GateLock::words(lock_->code()) + ",\nthen the green tick.", 34)) {
    instruction->setPosition(kInstructionAt);
    card_->addChild(instruction);
  }
  auto typed = label("", 48);
  // Unlike the title and the instruction, this label is required, because showTyped() writes
  // through typed_ unconditionally.
  if (!typed) return false;
  typed->setPosition(kTypedAt);
  typed_ = typed.get();
  card_->addChild(typed);
  showTyped();

  touchListener_ = engine::EventListenerTouchOneByOne::create();
  touchListener_->setSwallowTouches(true);
  touchListener_->onTouchBegan = [this](const engine::Touch& touch) {
    onBegan(touch);
    return true;  // every touch, so that nothing underneath hears it
  };
  touchListener_->onTouchEnded = [this](const engine::Touch& touch) { onEnded(touch); };
  // A cancelled touch types nothing here; the lock is told to drop it, and every key picture goes
  // back up because the cancel does not say which key was down.
  touchListener_->onTouchCancelled = [this](const engine::Touch& touch) {
    lock_->touchCancelled(touch.getId());
    for (int key = 0; key < static_cast<int>(keys_.size()); ++key) showPressed(key, false);
  };
  director.getEventDispatcher().addEventListenerWithSceneGraphPriority(touchListener_, this);

  keyListener_ = engine::EventListenerKeyboard::create();
  keyListener_->setSwallowKeys(true);
  keyListener_->onKeyPressed = [](engine::KeyCode) {};
  // Back acts on release and goes through the lock as a press of the close key, so it ends the
  // same way as tapping close.
  keyListener_->onKeyReleased = [this](engine::KeyCode key) {
    if (key != engine::KeyCode::Back) return;
    lock_->press(GateLock::kClose);
    settle();
  };
  director.getEventDispatcher().addEventListenerWithSceneGraphPriority(keyListener_, this);
  return true;
}

// Goes from the card's pixels to the scene, then divides by each axis's own scale, because the
// card is scaled uniformly while design points may stretch differently in x and y. A scene x of
// 300 at a scaleX of 0.5 gives a design x of 600.
engine::Vec2 ParentalGate::designPointOf(int key) const {
  const engine::Sprite& sprite = *keys_.at(static_cast<size_t>(key));
  const engine::Vec2 scene = card_->convertToWorldSpace(sprite.getPosition());
  const DesignSpace design =
      DesignSpace::forVisibleSize(engine::Director::getInstance()->getVisibleSize());
  return {scene.x / design.scaleX, scene.y / design.scaleY};
}

// The keys are children of the card, so their bounding boxes are in its space and the point has to
// be converted first.
int ParentalGate::keyAt(engine::Vec2 scenePoint) const {
  const engine::Vec2 point = card_->convertToNodeSpace(scenePoint);
  for (int key = 0; key < static_cast<int>(keys_.size()); ++key) {
    if (keys_[static_cast<size_t>(key)]->getBoundingBox().containsPoint(point)) return key;
  }
  return GateLock::kNoKey;
}

void ParentalGate::onBegan(const engine::Touch& touch) {
  const int key = keyAt(touch.getLocation());
  lock_->touchBegan(touch.getId(), key);
  if (key != GateLock::kNoKey) showPressed(key, true);
}

void ParentalGate::onEnded(const engine::Touch& touch) {
  const int key = keyAt(touch.getLocation());
  // Remembered so that the click sounds only when the touch changed the number of digits or ended
  // the gate; letting go beside the keys stays silent.
  const size_t typedBefore = lock_->typed().size();
  lock_->touchEnded(touch.getId(), key);
  // Releases all the digits, since the finger may have slid off the key it pressed.
  for (int k = 0; k < static_cast<int>(keys_.size()); ++k) showPressed(k, false);
  if (lock_->typed().size() != typedBefore || lock_->state() != GateLock::State::Open) {
    sound::playClick();
  }
  showTyped();
  settle();
}

// Rebuilds the line from the lock's digits, with "_" for each place still empty. With a code of
// three digits, typing 4 and 7 shows "4  7  _".
void ParentalGate::showTyped() {
  std::string text;
  for (int i = 0; i < GateLock::kCodeLength; ++i) {
    if (i > 0) text += "  ";
    const auto at = static_cast<size_t>(i);
    text += at < lock_->typed().size() ? std::to_string(lock_->typed()[at]) : "_";
  }
  typed_->setString(text);
}

// Only digits have a pressed picture; without this check the tick and close would be given the
// digit key's texture.
void ParentalGate::showPressed(int key, bool pressed) {
  if (!GateLock::isDigit(key)) return;
  keys_[static_cast<size_t>(key)]->setTexture(pressed ? kKeyPressed : kKey);
}

// Called after each touch end and back key. Passed runs onPass_; failed and closed both run
// onEnd_, which may be empty.
void ParentalGate::settle() {
  const GateLock::State state = lock_->state();
  if (state == GateLock::State::Open) return;
  engine::Log::info("parental gate: %s", state == GateLock::State::Passed   ? "passed"
                                         : state == GateLock::State::Failed ? "failed"
                                                                            : "closed");
  // The callbacks outlive this layer, which goes with its parent's reference.
  const std::function<void()> next = state == GateLock::State::Passed ? onPass_ : onEnd_;
  // Both listeners go quiet before the layer leaves, so a further event cannot settle the gate a
  // second time.
  touchListener_->setEnabled(false);
  keyListener_->setEnabled(false);
  // This may destroy the gate, so from here on only the local copy in next may be used, no
  // members.
  removeFromParent();
  if (next) next();
}

}  // namespace game::grownups
