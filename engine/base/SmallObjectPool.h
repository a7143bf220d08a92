#pragma once
// Memory for the small engine objects that come and go by the thousand (nodes, actions): blocks of
// a few sizes carved from large slabs. Objects made one after another sit side by side, so the
// per-frame walks over them stream through memory instead of hopping around the heap. Freed blocks
// serve the next objects of their size; a slab whose blocks are all free again is cut afresh, for
// any size, so that screens made and dropped over and over keep their objects in order instead of
// scattering them over the free lists of their predecessors. Slabs are kept for the process: the
// pool holds at most what the busiest screen needed.
//
// Node and Action allocate through it (their operator new). Under AddressSanitizer they use the
// ordinary heap instead, so that every use after free is still caught.
#include <array>
#include <cstddef>
#include <cstdint>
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
  // At the start of every slab (slabs are aligned to their size, so a block finds its slab).
  struct Slab {
    Slab* prev;  // in its class's list of slabs with room, or the list of empty slabs
    Slab* next;
    FreeBlock* free;  // blocks given back
    char* fresh;      // the never used rest
    char* end;
    uint32_t live;  // blocks handed out
    uint32_t sizeClass;
    bool listed;
  };
  static constexpr size_t kSlabHeader = (sizeof(Slab) + kGrain - 1) / kGrain * kGrain;
  struct SizeClass {
    Slab* current = nullptr;   // where blocks come from
    Slab* withRoom = nullptr;  // others with blocks given back
  };

  static size_t blockBytes(uint32_t sizeClass) { return (sizeClass + 1) * kGrain; }
  static bool hasRoom(const Slab& slab, size_t bytes) {
    return slab.free || slab.fresh + bytes <= slab.end;
  }
  static void link(Slab*& list, Slab* slab);
  static void unlink(Slab*& list, Slab* slab);
  // A slab cut afresh for the class.
  void reset(Slab* slab, uint32_t sizeClass);
  // The slab the next block of the class comes from: one with blocks given back, an empty one,
  // or a new one.
  Slab* slabFor(uint32_t sizeClass);
  // Memory for a slab: the next of the newest arena, or a new arena.
  char* newSlab();

  mutable std::mutex mutex_;
  std::array<SizeClass, kLargest / kGrain> classes_;
  Slab* empty_ = nullptr;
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
