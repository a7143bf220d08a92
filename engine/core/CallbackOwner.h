#pragma once
// Whose code the frame is running now: the target of the timer, the node of the action, or the
// node of the input listener being called. Checks that must know who did something read it (a
// sound started by a scene that has left the screen, a sound that a touch started). Functions
// posted to the main thread and host threads have no owner. Main thread only.
namespace engine {

class CallbackOwner {
 public:
  enum class Kind { None, Timer, Action, Input };
  struct Current {
    const void* owner = nullptr;  // compared, never followed: it may be gone by the time it is read
    Kind kind = Kind::None;
  };

  // The owner for the scope's lifetime, then the previous one again (callbacks nest: a touch
  // handler that steps an action).
  class Scope {
   public:
    Scope(const void* owner, Kind kind) : previous_(current_) { current_ = {owner, kind}; }
    ~Scope() { current_ = previous_; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    Current previous_;
  };

  static Current current() { return current_; }

 private:
  static thread_local Current current_;
};

inline thread_local CallbackOwner::Current CallbackOwner::current_{};

}  // namespace engine
