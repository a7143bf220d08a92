#include "engine/base/SmallObjectPool.h"

#include <new>

namespace engine {

void* SmallObjectPool::allocate(size_t size) {
  if (size == 0 || size > kLargest) return ::operator new(size);
  const std::lock_guard lock(mutex_);
  SizeClass& sizeClass = classes_[(size - 1) / kGrain];
  if (FreeBlock* block = sizeClass.free) {
    sizeClass.free = block->next;
    return block;
  }
  const size_t blockBytes = ((size - 1) / kGrain + 1) * kGrain;
  if (sizeClass.next == sizeClass.end) {
    slabs_.push_back(std::make_unique<char[]>(kSlabBytes));
    sizeClass.next = slabs_.back().get();
    sizeClass.end = sizeClass.next + kSlabBytes / blockBytes * blockBytes;
  }
  void* block = sizeClass.next;
  sizeClass.next += blockBytes;
  return block;
}

void SmallObjectPool::deallocate(void* block, size_t size) {
  if (!block) return;
  if (size == 0 || size > kLargest) {
    ::operator delete(block);
    return;
  }
  const std::lock_guard lock(mutex_);
  SizeClass& sizeClass = classes_[(size - 1) / kGrain];
  sizeClass.free = new (block) FreeBlock{sizeClass.free};
}

size_t SmallObjectPool::reservedBytes() const {
  const std::lock_guard lock(mutex_);
  return slabs_.size() * kSlabBytes;
}

SmallObjectPool& SmallObjectPool::shared() {
  static SmallObjectPool* const pool = new SmallObjectPool;
  return *pool;
}

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_POOL_USES_HEAP
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_POOL_USES_HEAP
#endif
#endif

void* allocatePooled(size_t size) {
#ifdef ENGINE_POOL_USES_HEAP
  return ::operator new(size);
#else
  return SmallObjectPool::shared().allocate(size);
#endif
}

void deallocatePooled(void* block, size_t size) {
#ifdef ENGINE_POOL_USES_HEAP
  ::operator delete(block, size);
#else
  SmallObjectPool::shared().deallocate(block, size);
#endif
}

}  // namespace engine
