// The flat indexes of the compiled usage.
#include "docopt/name_table.h"

namespace docopt {

// Twice count, rounded up to a power of two from 16, keeps the table at most half full: 20 ids
// give 64 slots. It never shrinks.
void IdIndex::reserve(std::size_t count) {
  std::size_t capacity = 16;
  while (capacity < 2 * count) capacity *= 2;
  if (capacity > slots_.size()) grow(capacity);
}

void IdIndex::grow(std::size_t capacity) {
  ArenaVector<Slot> old(slots_.get_allocator());
  old.swap(slots_);
  slots_.assign(capacity, Slot{});
  // Works as a modulo only because capacity is a power of two.
  std::size_t const mask = capacity - 1;
  for (Slot const& slot : old) {
    if (slot.id == none) continue;
    // The mask has changed, so each slot is placed anew, from its kept check alone; the keys
    // aren't needed.
    std::size_t i = start_of(slot.check) & mask;
    while (slots_[i].id != none) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

void IdIndex::insert(std::uint64_t hash, std::uint32_t id) {
  // Growing comes before probing, so an empty slot always ends the loop below; with 16 slots, the
  // ninth id doubles them.
  if (2 * (used_ + 1) > slots_.size()) grow(slots_.empty() ? 16 : 2 * slots_.size());
  std::size_t const mask = slots_.size() - 1;
  std::size_t i = start(hash) & mask;
  while (slots_[i].id != none) i = (i + 1) & mask;
  slots_[i] = Slot{check_of(hash), id};
  ++used_;
}

std::uint32_t NameTable::intern(std::string_view text) {
  std::uint64_t const hash = text_hash(text);
  std::uint32_t const found = index_.find(hash, [&](std::uint32_t id) { return texts_[id] == text; });
  if (found != none) return found;
  // Taken before the push, so the id is the text's index in texts_.
  auto const id = static_cast<std::uint32_t>(texts_.size());
  texts_.push_back(text);
  index_.insert(hash, id);
  return id;
}

}  // namespace docopt
