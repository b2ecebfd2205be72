// The arena of one parse: every table of the compiled usage takes its memory from here
// and gives it all back at once when the parse ends. A parse makes a few dozen tables
// that live exactly as long as the parse, so handing out memory is a pointer bump and
// giving it back is nothing; only the last block handed out can be taken back, which
// lets a table that grows at the top reuse its place.
//
// The first block is part of the arena object itself: a parse of a small help text
// makes no heap allocation for its tables at all.
#ifndef CORVEL_SRC_DOCOPT_ARENA_H
#define CORVEL_SRC_DOCOPT_ARENA_H

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace docopt {

class Arena {
 public:
  Arena() noexcept : begin_(first_block_), cursor_(first_block_), end_(first_block_ + sizeof first_block_) {}
  Arena(Arena const&) = delete;
  Arena& operator=(Arena const&) = delete;
  ~Arena() { release_blocks(); }

  void* allocate(std::size_t bytes, std::size_t alignment) {
    auto const end = reinterpret_cast<std::uintptr_t>(end_);
    std::uintptr_t const at = align_up(reinterpret_cast<std::uintptr_t>(cursor_), alignment);
    if (at <= end && bytes <= end - at) return take(at, bytes);
    return allocate_in_new_block(bytes, alignment);
  }

  // Takes the memory back only when it is the last block handed out; otherwise it stays
  // in use until the arena goes.
  void deallocate(void* p, std::size_t bytes) noexcept {
    auto* const block = static_cast<unsigned char*>(p);
    if (block + bytes == cursor_ && block >= begin_) cursor_ = block;
  }

  // Gives every block back to the heap and starts afresh in the first block. Whatever
  // was handed out is gone: the tables in it must hold nothing that needs destroying.
  void release() noexcept {
    release_blocks();
    heap_bytes_ = 0;
    begin_ = first_block_;
    cursor_ = first_block_;
    end_ = first_block_ + sizeof first_block_;
  }

  // Heap memory the arena holds beyond its first block, for tests and benchmarks.
  std::size_t heap_bytes() const noexcept { return heap_bytes_; }

 private:
  // Large enough for the tables of a help text of a few dozen lines.
  static constexpr std::size_t first_block_size = 8192;
  static constexpr std::size_t min_block_size = 8192;

  struct Block {
    Block* previous;
    std::size_t size;
  };

  static std::uintptr_t align_up(std::uintptr_t at, std::size_t alignment) noexcept {
    return (at + alignment - 1) & ~static_cast<std::uintptr_t>(alignment - 1);
  }

  void* take(std::uintptr_t at, std::size_t bytes) noexcept {
    auto* const p = reinterpret_cast<unsigned char*>(at);
    cursor_ = p + bytes;
    return p;
  }

  void* allocate_in_new_block(std::size_t bytes, std::size_t alignment);
  void release_blocks() noexcept;

  alignas(std::max_align_t) unsigned char first_block_[first_block_size];
  // The block in use: [begin_, end_), free from cursor_ on.
  unsigned char* begin_;
  unsigned char* cursor_;
  unsigned char* end_;
  Block* blocks_ = nullptr;
  std::size_t heap_bytes_ = 0;
};

inline void* Arena::allocate_in_new_block(std::size_t bytes, std::size_t alignment) {
  // Each block adds half the heap held (at least min_block_size): the number of blocks
  // stays logarithmic in what a parse needs, and the unused end of the last one small.
  std::size_t size = heap_bytes_ / 2 > min_block_size ? heap_bytes_ / 2 : min_block_size;
  std::size_t const needed = sizeof(Block) + alignment + bytes;
  if (size < needed) size = needed;
  auto* const block = static_cast<Block*>(::operator new(size));
  block->previous = blocks_;
  block->size = size;
  blocks_ = block;
  heap_bytes_ += size;
  begin_ = reinterpret_cast<unsigned char*>(block + 1);
  cursor_ = begin_;
  end_ = reinterpret_cast<unsigned char*>(block) + size;
  return take(align_up(reinterpret_cast<std::uintptr_t>(cursor_), alignment), bytes);
}

inline void Arena::release_blocks() noexcept {
  while (blocks_) {
    Block* const previous = blocks_->previous;
    ::operator delete(blocks_, blocks_->size);
    blocks_ = previous;
  }
}

// A standard allocator over an arena, for the standard containers of the usage; without
// an arena it is the heap's, so that a table can also stand alone.
template <class T>
class ArenaAllocator {
 public:
  using value_type = T;

  ArenaAllocator() noexcept = default;
  explicit ArenaAllocator(Arena* arena) noexcept : arena_(arena) {}
  template <class U>
  ArenaAllocator(ArenaAllocator<U> const& other) noexcept : arena_(other.arena()) {}

  T* allocate(std::size_t count) {
    if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    std::size_t const bytes = count * sizeof(T);
    return static_cast<T*>(arena_ ? arena_->allocate(bytes, alignof(T)) : ::operator new(bytes));
  }
  void deallocate(T* p, std::size_t count) noexcept {
    if (arena_)
      arena_->deallocate(p, count * sizeof(T));
    else
      ::operator delete(p, count * sizeof(T));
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

#endif  // CORVEL_SRC_DOCOPT_ARENA_H
