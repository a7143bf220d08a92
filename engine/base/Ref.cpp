#include "engine/base/Ref.h"

#include <climits>

namespace engine {

namespace {
// While an object is being destroyed its count sits here, so that a RefPtr taken and dropped
// inside the destructor chain (children, call-backs) can never reach zero a second time.
constexpr int kDestroying = INT_MAX / 2;
}  // namespace

namespace detail {
void releaseWeakFlag(WeakFlag* flag) {
  if (--flag->holders == 0) delete flag;
}
}  // namespace detail

Ref::~Ref() {
  if (weak_) {
    weak_->alive = false;
    detail::releaseWeakFlag(weak_);
  }
}

void Ref::destroy() {
  count_ = kDestroying;
  delete this;
}

detail::WeakFlag* Ref::weakFlag() {
  if (!weak_) weak_ = new detail::WeakFlag;
  return weak_;
}

}  // namespace engine
