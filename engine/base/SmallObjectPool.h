#pragma once
// Memory for the small engine objects that come and go by the thousand (nodes, actions): blocks of
// a few sizes carved from large slabs. Objects made one after another sit side by side, so the
// per-frame walks over them stream through memory instead of hopping around the heap, and freed
// blocks are used again for the next objects of their size. Slabs are kept for the process: the
// pool holds at most what the busiest screen needed.
//
// Node and Action allocate through it (their operator new). Under AddressSanitizer they use the
// ordinary heap instead, so that every use after free is still caught.
#include <array>
#include <cstddef>
#include <mutex>
#include <vector>

namespace engine {

class SmallObjectPool {
 public:
  static constexpr size_t kGrain = 16;     // block sizes are multiples of this, and aligned to it
  static constexpr size_t kLargest = 512;  // larger objects go to the ordinary heap
  static constexpr size_t kSlabBytes = 64 * 1024;
  // Slabs are cut from arenas of this size, aligned to it and offered to the kernel for huge
  // pages: a frame's walk over tens of thousands of objects then misses the TLB far less.
  static constexpr size_t kArenaBytes = 2 * 1024 * 1024;

  SmallObjectPool() = default;
  ~SmallObjectPool();
  SmallObjectPool(const SmallObjectPool&) = delete;
  SmallObjectPool& operator=(const SmallObjectPool&) = delete;

  // Thread-safe; size as given to deallocate later.
  void* allocate(size_t size);
  void deallocate(void* block, size_t size);
  // Arena bytes taken from the system so far.
  size_t reservedBytes() const;

  // The process's pool, never destroyed: objects may be freed during static destruction.
  static SmallObjectPool& shared();

 private:
  struct FreeBlock {
    FreeBlock* next;
  };
  struct SizeClass {
    FreeBlock* free = nullptr;
    char* next = nullptr;  // the unused rest of the newest slab of this class
    char* end = nullptr;
  };

  mutable std::mutex mutex_;
  std::array<SizeClass, kLargest / kGrain> classes_;
  // A slab for a class: the next free one of the newest arena, or a new arena.
  char* newSlab();

  std::vector<void*> arenas_;
  char* arenaNext_ = nullptr;  // the slabs of the newest arena not yet handed out
  char* arenaEnd_ = nullptr;
};

// The storage of pooled classes (their operator new and delete): the shared pool, or the ordinary
// heap under AddressSanitizer. The size is that of the object's own class, as given to delete by a
// virtual destructor.
void* allocatePooled(size_t size);
void deallocatePooled(void* block, size_t size);

// A standard allocator on the same storage, for the small arrays inside pooled objects (the parts
// of a sequence), so that they sit with their kind too.
template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) {}
  T* allocate(size_t n) { return static_cast<T*>(allocatePooled(n * sizeof(T))); }
  void deallocate(T* block, size_t n) { deallocatePooled(block, n * sizeof(T)); }
  template <class U>
  bool operator==(const PoolAllocator<U>&) const {
    return true;
  }
};

}  // namespace engine
