#pragma once
// A weak handle to a Ref-counted object: does not keep it alive, and knows when it is gone.
// Call-backs that may outlive their node (scheduled calls, web replies, action call-backs) hold
// one and do nothing once lock() returns null.
#include <utility>

#include "engine/base/RefPtr.h"

namespace engine {

template <class T>
class WeakPtr {
 public:
  WeakPtr() = default;
  WeakPtr(T* object) { assign(object); }
  WeakPtr(const RefPtr<T>& object) { assign(object.get()); }
  WeakPtr(const WeakPtr& other) { copyFrom(other); }
  WeakPtr(WeakPtr&& other) noexcept
      : ptr_(std::exchange(other.ptr_, nullptr)), flag_(std::exchange(other.flag_, nullptr)) {}
  WeakPtr& operator=(const WeakPtr& other) {
    if (this != &other) {
      reset();
      copyFrom(other);
    }
    return *this;
  }
  WeakPtr& operator=(WeakPtr&& other) noexcept {
    if (this != &other) {
      reset();
      ptr_ = std::exchange(other.ptr_, nullptr);
      flag_ = std::exchange(other.flag_, nullptr);
    }
    return *this;
  }
  ~WeakPtr() { reset(); }

  void reset() {
    if (flag_) detail::releaseWeakFlag(flag_);
    flag_ = nullptr;
    ptr_ = nullptr;
  }

  bool expired() const { return !flag_ || !flag_->alive; }
  // The object while it lives, else null. Do not store the plain pointer.
  T* get() const { return expired() ? nullptr : ptr_; }
  RefPtr<T> lock() const { return RefPtr<T>(get()); }

 private:
  void assign(T* object) {
    if (!object) return;
    ptr_ = object;
    flag_ = object->weakFlag();
    ++flag_->holders;
  }
  void copyFrom(const WeakPtr& other) {
    ptr_ = other.ptr_;
    flag_ = other.flag_;
    if (flag_) ++flag_->holders;
  }

  T* ptr_ = nullptr;
  detail::WeakFlag* flag_ = nullptr;
};

}  // namespace engine
