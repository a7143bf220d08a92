/*
 * Hands out blocks of up to 512 bytes from 64 KB slabs, each cut for one size class at a time, and
 * passes other sizes to the heap. allocate takes from the class's current slab, which slabFor
 * replaces once it is full. deallocate finds the slab from the block's address and lists it under
 * its class when it gains room, or among the empty ones when nothing in it is in use. One mutex
 * guards this state, and the private helpers that change it run with it held.
 */
#include "engine/base/SmallObjectPool.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace engine {

void* SmallObjectPool::allocate(size_t size) {
  // Size 0 goes to the heap too, as size - 1 below would wrap; deallocate has to split the sizes
  // in the same way.
  if (size == 0 || size > kLargest) return ::operator new(size);
  const std::lock_guard lock(mutex_);
  // Rounds up to the grain: sizes 1 to 16 give class 0, 17 to 32 class 1, and 512 the last, 31.
  const auto sizeClass = static_cast<uint32_t>((size - 1) / kGrain);
  Slab* slab = slabFor(sizeClass);
  ++slab->live;
  if (FreeBlock* block = slab->free) {
    slab->free = block->next;
    return block;
  }
  void* block = slab->fresh;
  slab->fresh += blockBytes(sizeClass);
  return block;
}

void SmallObjectPool::deallocate(void* block, size_t size) {
  if (!block) return;
  if (size == 0 || size > kLargest) {
    ::operator delete(block);
    return;
  }
  const std::lock_guard lock(mutex_);
  // Slabs start at multiples of 64 KB, so clearing the low 16 bits of a block's address gives its
  // slab's header.
  auto* slab = reinterpret_cast<Slab*>(reinterpret_cast<uintptr_t>(block) & ~(kSlabBytes - 1));
  // The link is stored in the freed block itself, so the free list needs no memory of its own.
  slab->free = new (block) FreeBlock{slab->free};
  --slab->live;
  SizeClass& sizeClass = classes_[slab->sizeClass];
  // The current slab stays off both lists; once empty it is cut afresh in place, so its blocks
  // come in address order again.
  if (slab == sizeClass.current) {
    if (slab->live == 0) reset(slab, slab->sizeClass);
    return;
  }
  if (slab->live == 0) {
    if (slab->listed) unlink(sizeClass.withRoom, slab);
    link(empty_, slab);
  } else if (!slab->listed) {
    link(sizeClass.withRoom, slab);
  }
}

void SmallObjectPool::link(Slab*& list, Slab* slab) {
  slab->prev = nullptr;
  slab->next = list;
  if (list) list->prev = slab;
  list = slab;
  slab->listed = true;
}

void SmallObjectPool::unlink(Slab*& list, Slab* slab) {
  if (slab->prev) slab->prev->next = slab->next;
  if (slab->next) slab->next->prev = slab->prev;
  if (list == slab) list = slab->next;
  slab->prev = slab->next = nullptr;
  slab->listed = false;
}

void SmallObjectPool::reset(Slab* slab, uint32_t sizeClass) {
  const size_t bytes = blockBytes(sizeClass);
  char* first = reinterpret_cast<char*>(slab) + kSlabHeader;
  slab->free = nullptr;
  slab->fresh = first;
  // Rounds down to whole blocks: with a 64-byte header and 512-byte blocks, 65472 / 512 gives 127,
  // and the tail stays unused.
  slab->end = first + (kSlabBytes - kSlabHeader) / bytes * bytes;
  slab->live = 0;
  slab->sizeClass = sizeClass;
}

SmallObjectPool::Slab* SmallObjectPool::slabFor(uint32_t sizeClass) {
  SizeClass& entry = classes_[sizeClass];
  const size_t bytes = blockBytes(sizeClass);
  if (entry.current && hasRoom(*entry.current, bytes)) return entry.current;
  Slab* slab = entry.withRoom;
  if (slab) {
    unlink(entry.withRoom, slab);
  } else if ((slab = empty_)) {
    unlink(empty_, slab);
    reset(slab, sizeClass);
  } else {
    slab = new (newSlab()) Slab{nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, false};
    reset(slab, sizeClass);
  }
  // The slab it replaces is full, or it would not be replaced: it is listed again when a block
  // comes back to it.
  entry.current = slab;
  return slab;
}

namespace {

// An arena of its own mapping, aligned to its size (a mapping of twice the size, trimmed), so that
// nothing else touches its pages before the huge-page advice.
void* mapArena(size_t bytes) {
  void* mapped =
      mmap(nullptr, bytes * 2, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const uintptr_t start = reinterpret_cast<uintptr_t>(mapped);
  // Rounds up to a multiple of bytes: for a 2 MB arena, a 4 MB mapping at 3 MB gives 4 MB, with 1
  // MB trimmed on either side.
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
  // Both pointers start null, so the first call maps an arena too; 32 slabs fill one exactly, so
  // equality is test enough.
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
  // Unsized: clang builds (the fuzz targets) have no sized delete unless asked for it.
  (void)size;
  ::operator delete(block);
#else
  SmallObjectPool::shared().deallocate(block, size);
#endif
}

}  // namespace engine
