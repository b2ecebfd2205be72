// The flat indexes of the compiled usage.
#include "docopt/usage/name_table.h"

namespace docopt {

// Keeps the slots in open addressing: capacities are powers of two from 16, so a mask wraps each
// probe, and filling at most half leaves the empty slot that ends it.
void IdIndex::reserve(std::size_t count) {
  std::size_t capacity = 16;
  while (capacity < 2 * count) capacity *= 2;
  if (capacity > slots_.size()) grow(capacity);
}

void IdIndex::grow(std::size_t capacity) {
  ZeroedTable<Slot> old(slots_.arena());
  old.swap(slots_);
  slots_.grow(capacity, false);
  std::size_t const mask = capacity - 1;
  for (Slot const& slot : old) {
    if (slot.empty()) continue;
    // The stored check alone places a slot again, so growing needs neither the full hashes nor the
    // keys.
    std::size_t i = start_of(slot.check) & mask;
    while (!slots_[i].empty()) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

void IdIndex::insert(std::uint64_t hash, std::uint32_t id) {
  // With 16 slots the ninth id doubles them, as 2 * 9 > 16.
  if (2 * (used_ + 1) > slots_.size()) grow(slots_.empty() ? 16 : 2 * slots_.size());
  std::size_t const mask = slots_.size() - 1;
  std::size_t i = start(hash) & mask;
  while (!slots_[i].empty()) i = (i + 1) & mask;
  slots_[i] = Slot{check_of(hash), id + 1};
  ++used_;
}

}  // namespace docopt
