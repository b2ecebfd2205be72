// The parse's arena: bump allocation in the inline block, heap blocks beyond it, taking
// back the last block, and the standard allocator over it.
#include "docopt/common/arena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>

namespace {

using docopt::Arena;
using docopt::ArenaAllocator;
using docopt::ArenaVector;

bool aligned(void const* p, std::size_t alignment) {
  return reinterpret_cast<std::uintptr_t>(p) % alignment == 0;
}

// The single byte comes first on purpose: it leaves the next free address odd or otherwise
// unaligned for the eight-byte number, so the arena must skip some bytes to align it.
TEST(Arena, SmallAllocationsAreAlignedDisjointAndNeedNoHeap) {
  auto arena = std::make_unique<Arena>();
  auto* const byte = static_cast<char*>(arena->allocate(1, 1));
  auto* const number = static_cast<std::uint64_t*>(arena->allocate(sizeof(std::uint64_t), alignof(std::uint64_t)));
  auto* const wide = static_cast<char*>(arena->allocate(3, 16));
  EXPECT_TRUE(aligned(number, alignof(std::uint64_t)));
  EXPECT_TRUE(aligned(wide, 16));
  // These two comparisons show that the blocks do not overlap and also that addresses rise in
  // order of allocation.
  EXPECT_LE(byte + 1, reinterpret_cast<char*>(number));
  EXPECT_LE(reinterpret_cast<char*>(number + 1), wide);
  EXPECT_EQ(arena->heap_bytes(), 0u);
}

TEST(Arena, WhatTheFirstBlockCannotHoldComesFromTheHeapUntilReleased) {
  auto arena = std::make_unique<Arena>();
  constexpr std::size_t large = 100000;
  auto* const big = static_cast<char*>(arena->allocate(large, 8));
  std::memset(big, 'x', large);  // the whole block is usable (checked under the address sanitizer)
  EXPECT_GE(arena->heap_bytes(), large);
  auto* const after = static_cast<char*>(arena->allocate(16, 8));
  after[15] = 'y';
  // Ends the life of both blocks above, so neither pointer may be used from here on.
  arena->release();
  EXPECT_EQ(arena->heap_bytes(), 0u);
  // A small request after the release fits the inline block again, which is why the heap count
  // must stay at zero.
  EXPECT_NE(arena->allocate(16, 8), nullptr);
  EXPECT_EQ(arena->heap_bytes(), 0u);
}

TEST(Arena, OnlyTheLastBlockIsTakenBack) {
  auto arena = std::make_unique<Arena>();
  void* const first = arena->allocate(64, 8);
  void* const second = arena->allocate(64, 8);
  arena->deallocate(first, 64);  // not the last: stays in use
  void* const third = arena->allocate(64, 8);
  EXPECT_NE(third, first);
  // The order matters: third lies on top of second, so second becomes the last block, and can be
  // taken back, only once third is gone. The next request of the same size then lands on second's
  // address.
  arena->deallocate(third, 64);
  arena->deallocate(second, 64);
  EXPECT_EQ(arena->allocate(64, 8), second) << "both taken back, last first";
}

TEST(ArenaVector, GrowsInTheArenaOrOnTheHeapWithoutOne) {
  auto arena = std::make_unique<Arena>();
  // The arena is declared before the vector and so outlives it. It holds the string objects;
  // characters too long for a string's own buffer still come from the string's standard allocator.
  ArenaVector<std::string> in_arena{ArenaAllocator<std::string>(arena.get())};
  ArenaVector<std::string> on_heap;
  for (int i = 0; i < 2000; ++i) {
    in_arena.push_back("word number " + std::to_string(i));
    on_heap.push_back(in_arena.back());
  }
  EXPECT_GT(arena->heap_bytes(), 0u);
  for (int i = 0; i < 2000; i += 397) EXPECT_EQ(in_arena[static_cast<std::size_t>(i)], "word number " + std::to_string(i));
  EXPECT_EQ(in_arena.size(), on_heap.size());
  EXPECT_TRUE(std::equal(in_arena.begin(), in_arena.end(), on_heap.begin()));
}

TEST(ArenaAllocator, ACountWhoseBytesOverflowThrowsAndLeavesTheArenaAsItWas) {
  auto arena = std::make_unique<Arena>();
  ArenaAllocator<std::uint64_t> in_arena(arena.get());
  ArenaAllocator<std::uint64_t> on_heap;
  void* const before = arena->allocate(8, 8);
  // With a 64-bit size_t the first count is 2^61, whose byte size wraps to exactly 0, and the
  // second wraps to 2^64 - 8. Without a check before the multiplication, the first would pass as
  // an empty request.
  for (std::size_t const count : {SIZE_MAX / sizeof(std::uint64_t) + 1, std::size_t{SIZE_MAX}}) {
    EXPECT_THROW(in_arena.allocate(count), std::bad_array_new_length) << count;
    EXPECT_THROW(on_heap.allocate(count), std::bad_array_new_length) << count;
  }
  EXPECT_EQ(arena->heap_bytes(), 0u);
  // Taking the block back works only while it is still the last one, so getting the same address
  // again shows that the failed requests did not move the arena's position.
  arena->deallocate(before, 8);
  EXPECT_EQ(arena->allocate(8, 8), before) << "nothing was taken from the arena in between";
}

}  // namespace
