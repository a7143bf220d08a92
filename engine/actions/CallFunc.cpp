#include "engine/actions/CallFunc.h"

namespace engine {

RefPtr<CallFunc> CallFunc::create(std::function<void()> function) {
  return RefPtr<CallFunc>(new CallFunc(nullptr, std::move(function)));
}

RefPtr<CallFunc> CallFunc::create(Node* owner, std::function<void()> function) {
  return RefPtr<CallFunc>(new CallFunc(owner, std::move(function)));
}

void CallFunc::startWithTarget(Node* target) {
  ActionInstant::startWithTarget(target);
  if (!hasOwner_) owner_ = WeakPtr<Node>(target);
}

void CallFunc::execute() {
  // Keep the owner alive through the call: the function may remove it from the tree.
  const RefPtr<Node> owner = owner_.lock();
  if (owner && function_) function_();
}

}  // namespace engine
