#pragma once
// "Time to rest": where play ends once the child's daily limit (set in the grown-ups' corner) is
// reached. Calm and quiet (the music pauses), with nothing a child can tap through: only the
// padlock, behind the parental gate, leads on, to the corner. The back key does nothing.
#include "engine/core/EventListenerKeyboard.h"
#include "engine/scene/Layer.h"
#include "engine/ui/MenuItemImage.h"

namespace engine {
class Scene;
}

namespace game::grownups {

class RestScreen : public engine::Layer {
 public:
  static engine::RefPtr<engine::Scene> createScene();
  bool init() override;
  std::string className() const override { return "RestScreen"; }

  engine::MenuItemImage* padlock() const { return padlock_; }

 private:
  engine::MenuItemImage* padlock_ = nullptr;
  engine::RefPtr<engine::EventListenerKeyboard> keyListener_;
};

}  // namespace game::grownups
