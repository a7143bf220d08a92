#pragma once
// The creation-hook convention of every node class: construct, run init(args...), and hand back
// the object, or null when the hook refuses (the half-built object is destroyed, nothing leaks).
//   static RefPtr<TitleScreen> create() { return engine::create<TitleScreen>(); }
#include <utility>

#include "engine/base/RefPtr.h"

namespace engine {

template <class T, class... Args>
RefPtr<T> create(Args&&... args) {
  RefPtr<T> object(new T());
  if (!object->init(std::forward<Args>(args)...)) return nullptr;
  return object;
}

}  // namespace engine
