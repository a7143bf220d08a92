#pragma once
// Calls a function as a step of a sequence. The call is skipped when its owner is gone: the owner
// is the node given to create (usually the screen whose member the function calls), else the
// node the action runs on. Only a weak handle is kept, so the action never keeps its owner alive.
#include <functional>

#include "engine/actions/ActionInstant.h"
#include "engine/base/WeakPtr.h"
#include "engine/core/Node.h"

namespace engine {

class CallFunc : public ActionInstant {
 public:
  static RefPtr<CallFunc> create(std::function<void()> function);
  static RefPtr<CallFunc> create(Node* owner, std::function<void()> function);
  void startWithTarget(Node* target) override;

 protected:
  void execute() override;

 private:
  CallFunc(Node* owner, std::function<void()> function)
      : owner_(owner), hasOwner_(owner != nullptr), function_(std::move(function)) {}
  WeakPtr<Node> owner_;
  bool hasOwner_;
  std::function<void()> function_;
};

}  // namespace engine
