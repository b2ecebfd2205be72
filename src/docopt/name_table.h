// Small flat indexes for the compiled usage: ids found by hash with an exact comparison,
// and the table of interned names built on one.
#ifndef CORVEL_SRC_DOCOPT_NAME_TABLE_H
#define CORVEL_SRC_DOCOPT_NAME_TABLE_H

#include "docopt/arena.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace docopt {

inline constexpr std::uint32_t none = static_cast<std::uint32_t>(-1);

namespace detail {

inline std::uint64_t load_bytes(char const* data, std::size_t count) noexcept {
  std::uint64_t word = 0;
  std::memcpy(&word, data, count);
  return word;
}

inline std::uint64_t mix(std::uint64_t h) noexcept {
  h *= 0x9e3779b97f4a7c15ULL;
  return h ^ (h >> 32);
}

// Every bit of h reaches every bit of the result, the low half included: the index
// folds a hash to 32 bits, and a last step of the form y ^ (y >> 32) would cancel in
// that fold and leave only the low half of y, which the high bits of h never reach.
inline std::uint64_t finish(std::uint64_t h) noexcept {
  h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9ULL;
  h = (h ^ (h >> 27)) * 0x94d049bb133111ebULL;
  return h ^ (h >> 31);
}

}  // namespace detail

// Names are short: the hash reads them eight bytes at a time, and the last one to
// eight bytes as two overlapping words (or three single bytes), without a loop.
inline std::uint64_t text_hash(std::string_view text) noexcept {
  char const* data = text.data();
  std::size_t size = text.size();
  std::uint64_t h = detail::mix(size + 0x2545f4914f6cdd1dULL);
  for (; size > 8; data += 8, size -= 8) h = detail::mix(h ^ detail::load_bytes(data, 8));
  std::uint64_t tail = 0;
  if (size >= 4) {
    tail = detail::load_bytes(data, 4) | (detail::load_bytes(data + size - 4, 4) << 32);
  } else if (size > 0) {
    tail = static_cast<unsigned char>(data[0]) | (static_cast<std::uint64_t>(static_cast<unsigned char>(data[size / 2])) << 8) |
           (static_cast<std::uint64_t>(static_cast<unsigned char>(data[size - 1])) << 16);
  }
  return detail::finish(h ^ tail);
}

// A set of ids keyed by a hash that the caller computes; ids whose hashes are equal are
// told apart by the caller's comparison, so a collision never merges two keys. Open
// addressing, at most half full.
class IdIndex {
 public:
  explicit IdIndex(Arena* arena = nullptr) : slots_(ArenaAllocator<Slot>(arena)) {}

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
    docopt::release(slots_);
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

  ArenaVector<Slot> slots_;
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
  // The number of the name, or none.
  std::uint32_t find(std::string_view text) const {
    return index_.find(text_hash(text), [&](std::uint32_t id) { return texts_[id] == text; });
  }
  // The number of the name, which is added if it is new. Inline: the readers of the
  // help text call it once per name they meet.
  std::uint32_t intern(std::string_view text) {
    auto const fresh = static_cast<std::uint32_t>(texts_.size());
    std::uint32_t const id =
        index_.find_or_insert(text_hash(text), fresh, [&](std::uint32_t known) { return texts_[known] == text; });
    if (id == fresh) texts_.push_back(text);
    return id;
  }

  std::string_view operator[](std::uint32_t id) const { return texts_[id]; }
  std::size_t size() const noexcept { return texts_.size(); }
  // Frees the index: names can be read by number afterwards, not found or added.
  void release_index() { index_.release(); }
  // Frees the names and the index.
  void release() noexcept {
    docopt::release(texts_);
    index_.release();
  }

 private:
  ArenaVector<std::string_view> texts_;
  IdIndex index_;
};

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_NAME_TABLE_H
