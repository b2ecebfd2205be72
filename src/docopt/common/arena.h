// The arena of one parse: every table of the compiled usage takes its memory from here
// and gives it all back at once when the parse ends. A parse makes a few dozen tables
// that live exactly as long as the parse, so handing out memory is a pointer bump and
// giving it back is nothing; only the last block handed out can be taken back, which
// lets a table that grows at the top reuse its place.
//
// The first block is part of the arena object itself: a parse of a small help text
// makes no heap allocation for its tables at all.
#ifndef CORVEL_SRC_DOCOPT_COMMON_ARENA_H
#define CORVEL_SRC_DOCOPT_COMMON_ARENA_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace docopt {

class Arena {
 public:
  Arena() noexcept : current_{first_block_, first_block_, first_block_ + sizeof first_block_} {}
  Arena(Arena const&) = delete;
  Arena& operator=(Arena const&) = delete;
  ~Arena() { release_blocks(); }

  void* allocate(std::size_t bytes, std::size_t alignment) {
    if (void* p = current_.take(bytes, alignment)) return p;
    return allocate_elsewhere(bytes, alignment);
  }

  // Takes the memory back only when it is the last thing handed out from its block;
  // otherwise it stays in use until the arena goes.
  void deallocate(void* p, std::size_t bytes) noexcept {
    if (!current_.give_back(p, bytes)) spare_.give_back(p, bytes);
  }

  // Gives every block back to the heap and starts afresh in the first block. Whatever
  // was handed out is gone: the tables in it must hold nothing that needs destroying.
  void release() noexcept {
    release_blocks();
    heap_bytes_ = 0;
    current_ = Region{first_block_, first_block_, first_block_ + sizeof first_block_};
    spare_ = Region{};
  }

  // Heap memory the arena holds beyond its first block, for tests and benchmarks.
  std::size_t heap_bytes() const noexcept { return heap_bytes_; }

 private:
  // Large enough for every table of a help text of about a hundred lines (6 KB of text
  // with sixty options takes some 44 KB). The arena lives on the stack of the parse, so
  // this is stack, not heap: such a parse asks the heap only for its result map, and
  // leaves the heap's caches of small chunks, which the map's nodes reuse, as it found
  // them (a request of a kilobyte or more makes glibc merge them all first).
  static constexpr std::size_t first_block_size = 49152;
  static constexpr std::size_t min_block_size = 8192;

  struct Block {
    Block* previous;
    std::size_t size;
  };

  // A part of a block: [begin, end), free from cursor on.
  struct Region {
    unsigned char* begin = nullptr;
    unsigned char* cursor = nullptr;
    unsigned char* end = nullptr;

    std::size_t free_bytes() const noexcept { return static_cast<std::size_t>(end - cursor); }

    void* take(std::size_t bytes, std::size_t alignment) noexcept {
      std::uintptr_t const at =
          (reinterpret_cast<std::uintptr_t>(cursor) + alignment - 1) & ~static_cast<std::uintptr_t>(alignment - 1);
      auto const limit = reinterpret_cast<std::uintptr_t>(end);
      if (at > limit || bytes > limit - at) return nullptr;
      auto* const p = reinterpret_cast<unsigned char*>(at);
      cursor = p + bytes;
      return p;
    }

    bool give_back(void* p, std::size_t bytes) noexcept {
      auto* const block = static_cast<unsigned char*>(p);
      if (block + bytes != cursor || block < begin) return false;
      cursor = block;
      return true;
    }
  };

  void* allocate_elsewhere(std::size_t bytes, std::size_t alignment);
  void release_blocks() noexcept;

  alignas(std::max_align_t) unsigned char first_block_[first_block_size];
  // Where memory is handed out from, and the unused end of a block left earlier, which
  // serves what fits in it: tables of a few kilobytes would otherwise leave much of
  // each block unused.
  Region current_;
  Region spare_;
  Block* blocks_ = nullptr;
  std::size_t heap_bytes_ = 0;
};

inline void* Arena::allocate_elsewhere(std::size_t bytes, std::size_t alignment) {
  if (void* p = spare_.take(bytes, alignment)) return p;
  if (current_.free_bytes() > spare_.free_bytes()) spare_ = current_;
  // Each block at least doubles the heap held, so the number of blocks stays
  // logarithmic in what a parse needs.
  std::size_t size = heap_bytes_ > min_block_size ? heap_bytes_ : min_block_size;
  std::size_t const needed = sizeof(Block) + alignment + bytes;
  if (size < needed) size = needed;
  auto* const block = static_cast<Block*>(::operator new(size));
  block->previous = blocks_;
  block->size = size;
  blocks_ = block;
  heap_bytes_ += size;
  auto* const begin = reinterpret_cast<unsigned char*>(block + 1);
  current_ = Region{begin, begin, reinterpret_cast<unsigned char*>(block) + size};
  return current_.take(bytes, alignment);
}

inline void Arena::release_blocks() noexcept {
  while (blocks_) {
    Block* const previous = blocks_->previous;
    ::operator delete(blocks_);
    blocks_ = previous;
  }
}

// A standard allocator over an arena, for the standard containers of the usage; without
// an arena it is the heap's, so that a table can also stand alone.
template <class T>
class ArenaAllocator {
  static constexpr std::size_t max_arena_count = PTRDIFF_MAX / sizeof(T);

 public:
  using value_type = T;

  ArenaAllocator() noexcept = default;
  explicit ArenaAllocator(Arena* arena) noexcept : arena_(arena) {}
  template <class U>
  ArenaAllocator(ArenaAllocator<U> const& other) noexcept : arena_(other.arena()) {}

  // A count whose bytes no allocation can hold goes to std::allocator too, which throws
  // the standard's exception for it (from the standard library, so that this library
  // binds no exception type of its own at load time); below that bound, the arena's
  // block sizes cannot overflow.
  T* allocate(std::size_t count) {
    if (arena_ && count <= max_arena_count) return static_cast<T*>(arena_->allocate(count * sizeof(T), alignof(T)));
    return std::allocator<T>().allocate(count);
  }
  void deallocate(T* p, std::size_t count) noexcept {
    if (arena_)
      arena_->deallocate(p, count * sizeof(T));
    else
      std::allocator<T>().deallocate(p, count);
  }

  Arena* arena() const noexcept { return arena_; }

  friend bool operator==(ArenaAllocator const& a, ArenaAllocator const& b) noexcept { return a.arena_ == b.arena_; }
  friend bool operator!=(ArenaAllocator const& a, ArenaAllocator const& b) noexcept { return a.arena_ != b.arena_; }

 private:
  Arena* arena_ = nullptr;
};

template <class T>
using ArenaVector = std::vector<T, ArenaAllocator<T>>;

// An empty vector over the same memory as list.
template <class T>
void release(ArenaVector<T>& list) noexcept {
  ArenaVector<T>(list.get_allocator()).swap(list);
}

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_COMMON_ARENA_H
