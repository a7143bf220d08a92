#pragma once
// The owning handle of a Ref-counted object. Intrusive, so a RefPtr can be made again from a plain
// pointer at any time (screens keep plain pointers to their nodes; the tree owns them).
#include <compare>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "engine/base/Ref.h"

namespace engine {

template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(std::nullptr_t) {}
  RefPtr(T* object) : ptr_(object) {
    if (ptr_) ptr_->retain();
  }
  RefPtr(const RefPtr& other) : RefPtr(other.ptr_) {}
  RefPtr(RefPtr&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  RefPtr(RefPtr<U>&& other) noexcept : ptr_(other.detach()) {}
  ~RefPtr() { reset(); }

  RefPtr& operator=(RefPtr other) noexcept {
    std::swap(ptr_, other.ptr_);
    return *this;
  }

  void reset() {
    if (T* old = std::exchange(ptr_, nullptr)) old->release();
  }
  // Gives up ownership without releasing; the caller takes over the count.
  T* detach() { return std::exchange(ptr_, nullptr); }

  T* get() const { return ptr_; }
  T* operator->() const { return ptr_; }
  T& operator*() const { return *ptr_; }
  explicit operator bool() const { return ptr_ != nullptr; }

  template <class U>
  bool operator==(const RefPtr<U>& other) const {
    return ptr_ == other.get();
  }
  bool operator==(const T* other) const { return ptr_ == other; }
  bool operator==(std::nullptr_t) const { return ptr_ == nullptr; }
  // Ordered by address, through integers: a total order across unrelated objects, as
  // std::compare_three_way gives (which libc++ 13, the web build's, lacks).
  template <class U>
  std::strong_ordering operator<=>(const RefPtr<U>& other) const {
    using Common = std::common_type_t<T*, U*>;
    return reinterpret_cast<std::uintptr_t>(static_cast<Common>(ptr_)) <=>
           reinterpret_cast<std::uintptr_t>(static_cast<Common>(other.get()));
  }

 private:
  T* ptr_ = nullptr;
};

template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args) {
  return RefPtr<T>(new T(std::forward<Args>(args)...));
}

}  // namespace engine
