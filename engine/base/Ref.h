#pragma once
// Intrusive reference counting for engine objects (nodes, actions, textures, listeners).
// An object starts with count 0; the first RefPtr that takes it makes it 1, and the last release
// deletes it. Weak handles (WeakPtr) share a small flag block that the destructor marks dead, so
// a call-back can tell that its object is gone without keeping it alive.
// Single-threaded: counts are not atomic; only the main thread touches engine objects.

namespace engine {

namespace detail {
// Shared between an object and its weak handles; freed when the last of them lets go.
struct WeakFlag {
  int holders = 1;  // the object itself plus every weak handle
  bool alive = true;
};
void releaseWeakFlag(WeakFlag* flag);
}  // namespace detail

class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;

  // Inline: every RefPtr copy and every frame's step of an action pays for these.
  void retain() { ++count_; }
  void release() {
    if (--count_ == 0) destroy();
  }
  int refCount() const { return count_; }

  // The flag block for weak handles, created on first use. Not for direct use: see WeakPtr.
  detail::WeakFlag* weakFlag();

 protected:
  Ref() = default;
  virtual ~Ref();

 private:
  void destroy();

  int count_ = 0;
  detail::WeakFlag* weak_ = nullptr;
};

}  // namespace engine
