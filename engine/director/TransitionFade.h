#pragma once
// A scene change through black. Over the first half of the duration a black layer fades in over
// the old scene; then the new scene is shown under it and the black fades out over the second half.
// The director runs the transition as its scene meanwhile:
//
//   start:  input blocked; the new scene enters (its timers and actions run from now on)
//   half:   the new scene is drawn instead of the old one
//   end:    the old scene exits and is released; the new one becomes the running scene; input on
//
// Made by Director::replaceScene(scene, duration); not for use on its own.
#include "engine/core/Scene.h"
#include "engine/scene/LayerColor.h"

namespace engine {

class TransitionFade : public Scene {
 public:
  static RefPtr<TransitionFade> create(double duration, RefPtr<Scene> incoming);
  bool init(double duration, RefPtr<Scene> incoming);
  std::string className() const override { return "TransitionFade"; }

  // Called by the director with the scene it was running (null for a first scene).
  void setOutgoing(RefPtr<Scene> outgoing) { outgoing_ = std::move(outgoing); }
  Scene* getInScene() const { return incoming_.get(); }
  // The scene being left (null once the transition has handed over).
  Scene* getOutScene() const { return outgoing_.get(); }
  double getDuration() const { return duration_; }
  // From the middle on, when the incoming scene is the one drawn.
  bool isShowingIncoming() const { return showingIncoming_; }

  void onEnter() override;
  void onExit() override;
  void visit(Renderer& renderer, const AffineTransform& parentWorld, Color4B parentColor) override;

 private:
  void finish();

  RefPtr<Scene> incoming_;
  RefPtr<Scene> outgoing_;
  LayerColor* black_ = nullptr;
  double duration_ = 0;
  bool showingIncoming_ = false;
  bool handedOver_ = false;
};

}  // namespace engine
