#include "engine/base/SmallObjectPool.h"

#include <sys/mman.h>

#include <cstdint>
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
    sizeClass.next = newSlab();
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

namespace {

// An arena of its own mapping, aligned to its size (a mapping of twice the size, trimmed), so that
// nothing else touches its pages before the huge-page advice.
void* mapArena(size_t bytes) {
  void* mapped =
      mmap(nullptr, bytes * 2, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const uintptr_t start = reinterpret_cast<uintptr_t>(mapped);
  const uintptr_t aligned = (start + bytes - 1) / bytes * bytes;
  if (aligned > start) munmap(mapped, aligned - start);
  const uintptr_t end = start + bytes * 2;
  if (end > aligned + bytes)
    munmap(reinterpret_cast<void*>(aligned + bytes), end - aligned - bytes);
  // Advice only: without huge pages the arena works the same.
  madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
}

}  // namespace

SmallObjectPool::~SmallObjectPool() {
  for (void* arena : arenas_) munmap(arena, kArenaBytes);
}

char* SmallObjectPool::newSlab() {
  if (arenaNext_ == arenaEnd_) {
    void* arena = mapArena(kArenaBytes);
    arenas_.push_back(arena);
    arenaNext_ = static_cast<char*>(arena);
    arenaEnd_ = arenaNext_ + kArenaBytes;
  }
  char* slab = arenaNext_;
  arenaNext_ += kSlabBytes;
  return slab;
}

size_t SmallObjectPool::reservedBytes() const {
  const std::lock_guard lock(mutex_);
  return arenas_.size() * kArenaBytes;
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
