#pragma once
// The question before the grown-ups' corner forgets the progress: a dimmed screen and a card with
// yes and no, which pass the answer on. Its owner takes it away.
#include <functional>

#include "engine/scene/Layer.h"
#include "engine/ui/MenuItemImage.h"

namespace game::grownups {

class ForgetConfirmation : public engine::Layer {
 public:
  // onAnswer(true): forget. Null when a picture is missing.
  static engine::RefPtr<ForgetConfirmation> create(std::function<void(bool forget)> onAnswer);

  bool init() override;
  std::string className() const override { return "ForgetConfirmation"; }

  engine::MenuItemImage* yes() const { return yes_; }
  engine::MenuItemImage* no() const { return no_; }

 private:
  std::function<void(bool)> onAnswer_;
  engine::MenuItemImage* yes_ = nullptr;
  engine::MenuItemImage* no_ = nullptr;
};

}  // namespace game::grownups
