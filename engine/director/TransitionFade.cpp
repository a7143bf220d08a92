/*
 * Plays a fade as a scene of its own, holding both the outgoing and the incoming scene. A sequence
 * on the black layer switches the drawn scene at the middle, then asks the director to make the
 * incoming scene the running one.
 */
#include "engine/director/TransitionFade.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/director/Director.h"

namespace engine {

RefPtr<TransitionFade> TransitionFade::create(double duration, RefPtr<Scene> incoming) {
  return engine::create<TransitionFade>(duration, std::move(incoming));
}

bool TransitionFade::init(double duration, RefPtr<Scene> incoming) {
  if (!incoming || !Scene::init()) return false;
  incoming_ = std::move(incoming);
  // A duration that is not positive becomes 0, leaving both halves without length.
  duration_ = duration > 0 ? duration : 0;
  RefPtr<LayerColor> black = LayerColor::create(Color4B(0, 0, 0, 0));
  if (!black) return false;
  black_ = black.get();
  addChild(std::move(black));
  return true;
}

void TransitionFade::onEnter() {
  Node::onEnter();  // the scene entered is the incoming one
  Director::getInstance()->getEventDispatcher().setInputBlocked(true);
  incoming_->onEnter();
  const double half = duration_ / 2;
  black_->runAction(
      Sequence::create(FadeIn::create(half), CallFunc::create([this] { showingIncoming_ = true; }),
                       FadeOut::create(half), CallFunc::create([this] { finish(); })));
}

void TransitionFade::onExit() {
  Scene::onExit();
  // The director may have made the outgoing scene exit when the switch was asked for; the check
  // avoids a second exit.
  if (outgoing_ && outgoing_->isRunning()) outgoing_->onExit();
  // Replaced before the end: the new scene leaves with it.
  if (!handedOver_ && incoming_->isRunning()) incoming_->onExit();
  Director::getInstance()->getEventDispatcher().setInputBlocked(false);
}

void TransitionFade::finish() {
  // Set before the switch, so that onExit() leaves the incoming scene running; the director does
  // not enter it again after a transition.
  handedOver_ = true;
  Director::getInstance()->replaceScene(incoming_);
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentWorld,
                           Color4B parentColor) {
  // Without an outgoing scene, the first half draws only the black layer.
  Scene* shown = showingIncoming_ ? incoming_.get() : outgoing_.get();
  if (shown) shown->visit(renderer, parentWorld, parentColor);
  // Drawn last so that the black layer covers the shown scene.
  Scene::visit(renderer, parentWorld, parentColor);
}

}  // namespace engine
