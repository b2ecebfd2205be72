// Small flat indexes for the compiled usage: ids found by hash with an exact comparison,
// and the table of interned names built on one.
#ifndef CORVEL_SRC_DOCOPT_USAGE_NAME_TABLE_H
#define CORVEL_SRC_DOCOPT_USAGE_NAME_TABLE_H

#include "docopt/common/arena.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace docopt {

inline constexpr std::uint32_t none = static_cast<std::uint32_t>(-1);

namespace detail {

inline std::uint64_t load_bytes(char const* data, std::size_t count) noexcept {
  std::uint64_t word = 0;
  std::memcpy(&word, data, count);
  return word;
}

}  // namespace detail

// Names are short: the hash reads them eight bytes at a time, and the last one to
// eight bytes as two overlapping words (or three single bytes), without a loop. Each
// word is multiplied in, which carries its bits upwards: every bit of the text reaches
// the high half, and the index folds the high half onto the low one (IdIndex::check_of)
// before it places and compares by the 32 bits it keeps, so no further mixing is needed.
inline std::uint64_t text_hash(std::string_view text) noexcept {
  constexpr std::uint64_t odd = 0x9e3779b97f4a7c15ULL;
  char const* data = text.data();
  std::size_t size = text.size();
  std::uint64_t h = size * odd;
  for (; size > 8; data += 8, size -= 8) h = (h ^ detail::load_bytes(data, 8)) * odd;
  std::uint64_t tail = 0;
  if (size >= 4) {
    tail = detail::load_bytes(data, 4) | (detail::load_bytes(data + size - 4, 4) << 32);
  } else if (size > 0) {
    tail = static_cast<unsigned char>(data[0]) | (static_cast<std::uint64_t>(static_cast<unsigned char>(data[size / 2])) << 8) |
           (static_cast<std::uint64_t>(static_cast<unsigned char>(data[size - 1])) << 16);
  }
  return (h ^ tail) * 0xbf58476d1ce4e5b9ULL;
}

// Byte-wise equality for the short texts of names, without a call: up to sixteen bytes
// are compared as two overlapping words (or three single bytes), longer ones by memcmp.
inline bool same_text(std::string_view a, std::string_view b) noexcept {
  std::size_t const size = a.size();
  if (size != b.size()) return false;
  char const* const x = a.data();
  char const* const y = b.data();
  if (size > 16) return std::memcmp(x, y, size) == 0;
  if (size >= 8) {
    return detail::load_bytes(x, 8) == detail::load_bytes(y, 8) &&
           detail::load_bytes(x + size - 8, 8) == detail::load_bytes(y + size - 8, 8);
  }
  if (size >= 4) {
    return detail::load_bytes(x, 4) == detail::load_bytes(y, 4) &&
           detail::load_bytes(x + size - 4, 4) == detail::load_bytes(y + size - 4, 4);
  }
  return size == 0 || (x[0] == y[0] && x[size / 2] == y[size / 2] && x[size - 1] == y[size - 1]);
}

inline void zero_bytes(void* data, std::size_t bytes) noexcept {
  if (bytes != 0) std::memset(data, 0, bytes);
}

// A table of plain records on an arena (or the heap) that grows by zero bytes. The
// indexes below are sized from the input and cleared like plain memory; a vector over
// an arena allocator would construct them one record at a time.
template <class T>
class ZeroedTable {
 public:
  explicit ZeroedTable(Arena* arena) noexcept : allocator_(arena) {}
  ZeroedTable(ZeroedTable&& other) noexcept
      : allocator_(other.allocator_), data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}
  ZeroedTable& operator=(ZeroedTable&&) = delete;
  ~ZeroedTable() { release(); }

  // Grows to size records, the new ones zero bytes; keep_old false drops the old ones.
  void grow(std::size_t size, bool keep_old = true) {
    T* const data = allocator_.allocate(size);
    std::size_t const kept = keep_old ? size_ : 0;
    if (kept != 0) std::memcpy(static_cast<void*>(data), data_, kept * sizeof(T));
    zero_bytes(data + kept, (size - kept) * sizeof(T));
    release();
    data_ = data;
    size_ = size;
  }
  // Exchanges the records of two tables on the same arena.
  void swap(ZeroedTable& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
  }
  void release() noexcept {
    if (data_ != nullptr) allocator_.deallocate(data_, size_);
    data_ = nullptr;
    size_ = 0;
  }

  T& operator[](std::size_t i) noexcept { return data_[i]; }
  T const& operator[](std::size_t i) const noexcept { return data_[i]; }
  T const* begin() const noexcept { return data_; }
  T const* end() const noexcept { return data_ + size_; }
  std::size_t size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }
  Arena* arena() const noexcept { return allocator_.arena(); }

 private:
  ArenaAllocator<T> allocator_;
  T* data_ = nullptr;
  std::size_t size_ = 0;
};

// A set of ids keyed by a hash that the caller computes; ids whose hashes are equal are
// told apart by the caller's comparison, so a collision never merges two keys. Open
// addressing, at most half full.
class IdIndex {
 public:
  explicit IdIndex(Arena* arena = nullptr) : slots_(arena) {}

  void reserve(std::size_t count);

  // The id with this hash for which same(id) holds, or none.
  template <class Same>
  std::uint32_t find(std::uint64_t hash, Same const& same) const {
    if (slots_.empty()) return none;
    std::size_t const mask = slots_.size() - 1;
    std::uint32_t const check = check_of(hash);
    for (std::size_t i = start(hash) & mask;; i = (i + 1) & mask) {
      Slot const& slot = slots_[i];
      if (slot.empty()) return none;
      if (slot.check == check && same(slot.id())) return slot.id();
    }
  }

  // Adds an id that find does not hold yet.
  void insert(std::uint64_t hash, std::uint32_t id);

  // The hash folded to the 32 bits that a slot keeps and that place it; hashes equal
  // here are told apart only by comparing the keys.
  static std::uint32_t check_of(std::uint64_t hash) noexcept {
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
  }
  // Frees the slots; the index is empty afterwards.
  void release() noexcept {
    slots_.release();
    used_ = 0;
  }

  // The id with this hash for which same(id) holds; when there is none, fresh is added
  // and returned. One probe does both.
  template <class Same>
  std::uint32_t find_or_insert(std::uint64_t hash, std::uint32_t fresh, Same const& same) {
    if (2 * (used_ + 1) > slots_.size()) grow(slots_.empty() ? 16 : 2 * slots_.size());
    std::size_t const mask = slots_.size() - 1;
    std::uint32_t const check = check_of(hash);
    for (std::size_t i = start_of(check) & mask;; i = (i + 1) & mask) {
      Slot& slot = slots_[i];
      if (slot.empty()) {
        slot = Slot{check, fresh + 1};
        ++used_;
        return fresh;
      }
      if (slot.check == check && same(slot.id())) return slot.id();
    }
  }

 private:
  // A slot keeps the hash folded to 32 bits, which places it and spares most
  // comparisons; the slot stays small. It holds the id plus one, so that an empty table
  // is all zero bytes and is cleared like plain memory.
  struct Slot {
    std::uint32_t check = 0;
    std::uint32_t id_plus_one = 0;
    bool empty() const noexcept { return id_plus_one == 0; }
    std::uint32_t id() const noexcept { return id_plus_one - 1; }
  };
  static std::size_t start_of(std::uint32_t check) noexcept {
    return static_cast<std::size_t>((check * 0x9e3779b97f4a7c15ULL) >> 32);
  }
  static std::size_t start(std::uint64_t hash) noexcept { return start_of(check_of(hash)); }
  void grow(std::size_t capacity);

  ZeroedTable<Slot> slots_;
  std::size_t used_ = 0;
};

// Every distinct name of one parse, numbered in the order first met.
class NameTable {
 public:
  explicit NameTable(Arena* arena = nullptr) : texts_(ArenaAllocator<std::string_view>(arena)), index_(arena) {}

  void reserve(std::size_t count) {
    texts_.reserve(count);
    index_.reserve(count);
  }
  // The number of the name, or none. The forms with a hash take text_hash(text) from a
  // caller that computed it while it read the text.
  std::uint32_t find(std::string_view text) const { return find(text, text_hash(text)); }
  std::uint32_t find(std::string_view text, std::uint64_t hash) const {
    return index_.find(hash, [&](std::uint32_t id) { return same_text(texts_[id], text); });
  }
  // The number of the name, which is added if it is new. Inline: the readers of the
  // help text call it once per name they meet.
  std::uint32_t intern(std::string_view text) { return intern(text, text_hash(text)); }
  std::uint32_t intern(std::string_view text, std::uint64_t hash) {
    auto const fresh = static_cast<std::uint32_t>(texts_.size());
    std::uint32_t const id =
        index_.find_or_insert(hash, fresh, [&](std::uint32_t known) { return same_text(texts_[known], text); });
    if (id != fresh) return id;
    // The table is reserved for the help text's names: growing it is out of the way.
    if (texts_.size() == texts_.capacity()) {
      append_growing(text);
    } else {
      texts_.push_back(text);
    }
    return id;
  }

  std::string_view operator[](std::uint32_t id) const { return texts_[id]; }
  std::size_t size() const noexcept { return texts_.size(); }
  // How many names fit before the tables grow.
  std::size_t capacity() const noexcept { return texts_.capacity(); }

 private:
  [[gnu::noinline]] void append_growing(std::string_view text) { texts_.push_back(text); }

  ArenaVector<std::string_view> texts_;
  IdIndex index_;
};

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_USAGE_NAME_TABLE_H
