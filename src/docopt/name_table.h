// Small flat indexes for the compiled usage: ids found by hash with an exact comparison,
// and the table of interned names built on one.
#ifndef CORVEL_SRC_DOCOPT_NAME_TABLE_H
#define CORVEL_SRC_DOCOPT_NAME_TABLE_H

#include "docopt/arena.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace docopt {

inline constexpr std::uint32_t none = static_cast<std::uint32_t>(-1);

// FNV-1a: names are short, and this is cheaper on them than the library's hash.
inline std::uint64_t text_hash(std::string_view text) noexcept {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
  return h;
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
      if (slot.id == none) return none;
      if (slot.check == check && same(slot.id)) return slot.id;
    }
  }

  // Adds an id that find does not hold yet.
  void insert(std::uint64_t hash, std::uint32_t id);
  // Frees the slots; the index is empty afterwards.
  void release() noexcept {
    docopt::release(slots_);
    used_ = 0;
  }

 private:
  // A slot keeps the hash folded to 32 bits, which places it and spares most
  // comparisons; the slot stays small.
  struct Slot {
    std::uint32_t check = 0;
    std::uint32_t id = none;
  };
  static std::uint32_t check_of(std::uint64_t hash) noexcept {
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
  }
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
  // The number of the name, which is added if it is new.
  std::uint32_t intern(std::string_view text);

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
