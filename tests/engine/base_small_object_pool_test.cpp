// The small-object pool: blocks that never overlap while held, are aligned, come back for the next
// object of their size class, and large objects that pass through to the heap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include "engine/base/SmallObjectPool.h"

namespace engine {
namespace {

TEST(SmallObjectPoolTest, HeldBlocksAreAlignedAndApartAcrossSizesSlabsAndArenas) {
  SmallObjectPool pool;
  struct Held {
    char* block;
    size_t size;
  };
  std::vector<Held> held;
  // Enough blocks to fill many slabs of every class and more than one arena.
  for (int round = 0; round < 3000; ++round) {
    for (size_t size : {1u, 16u, 17u, 48u, 96u, 200u, 512u}) {
      auto* block = static_cast<char*>(pool.allocate(size));
      ASSERT_EQ(reinterpret_cast<uintptr_t>(block) % SmallObjectPool::kGrain, 0u);
      std::memset(block, round, size);
      held.push_back({block, size});
    }
  }
  std::map<char*, size_t> bySpan;
  for (const Held& h : held) bySpan[h.block] = h.size;
  char* previousEnd = nullptr;
  for (const auto& [block, size] : bySpan) {
    EXPECT_GE(block, previousEnd) << "blocks overlap";
    previousEnd = block + size;
  }
  for (size_t i = 0; i < held.size(); ++i) {
    EXPECT_EQ(held[i].block[held[i].size - 1], char(i / 7)) << "a block was written by another";
  }
  EXPECT_GT(pool.reservedBytes(), SmallObjectPool::kArenaBytes);
  for (const Held& h : held) pool.deallocate(h.block, h.size);
}

TEST(SmallObjectPoolTest, FreedBlocksServeTheirSizeClassAgainWithoutNewSlabs) {
  SmallObjectPool pool;
  std::vector<void*> first;
  for (int i = 0; i < 1000; ++i) first.push_back(pool.allocate(40));  // class of 48
  const size_t reserved = pool.reservedBytes();
  for (void* block : first) pool.deallocate(block, 40);
  std::vector<void*> again;
  for (int i = 0; i < 1000; ++i) again.push_back(pool.allocate(33));  // the same class
  EXPECT_EQ(pool.reservedBytes(), reserved);
  std::sort(first.begin(), first.end());
  std::sort(again.begin(), again.end());
  EXPECT_EQ(first, again);
  for (void* block : again) pool.deallocate(block, 33);
}

// Blocks given back in any order, down to the last of their slabs, leave the slabs to be cut
// afresh: the next objects, of this size or another, come in address order again.
TEST(SmallObjectPoolTest, EmptiedSlabsServeTheNextObjectsInOrderForAnySize) {
  SmallObjectPool pool;
  constexpr size_t kBlocks = 5000;  // several slabs
  std::vector<void*> blocks;
  for (size_t i = 0; i < kBlocks; ++i) blocks.push_back(pool.allocate(64));
  const size_t reserved = pool.reservedBytes();
  for (size_t i = 0; i < kBlocks; ++i) std::swap(blocks[i], blocks[(i * 7919) % kBlocks]);
  for (void* block : blocks) pool.deallocate(block, 64);
  for (const size_t size : {size_t(64), size_t(96)}) {
    std::vector<char*> again;
    for (size_t i = 0; i < kBlocks; ++i) again.push_back(static_cast<char*>(pool.allocate(size)));
    size_t jumps = 0;  // from one slab to the next
    for (size_t i = 1; i < kBlocks; ++i) jumps += again[i] != again[i - 1] + size;
    EXPECT_LE(jumps, kBlocks * size / SmallObjectPool::kSlabBytes + 1) << size;
    EXPECT_LE(pool.reservedBytes(), reserved + SmallObjectPool::kArenaBytes) << size;
    for (char* block : again) pool.deallocate(block, size);
  }
}

TEST(SmallObjectPoolTest, LargeObjectsComeFromTheHeap) {
  SmallObjectPool pool;
  void* block = pool.allocate(SmallObjectPool::kLargest + 1);
  std::memset(block, 1, SmallObjectPool::kLargest + 1);
  EXPECT_EQ(pool.reservedBytes(), 0u);
  pool.deallocate(block, SmallObjectPool::kLargest + 1);
}

}  // namespace
}  // namespace engine
