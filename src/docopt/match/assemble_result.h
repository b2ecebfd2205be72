// The result map of a parse, assembled from the compiled usage and the outcome of the
// match.
#ifndef CORVEL_SRC_DOCOPT_MATCH_ASSEMBLE_RESULT_H
#define CORVEL_SRC_DOCOPT_MATCH_ASSEMBLE_RESULT_H

#include "docopt/match/match.h"
#include "docopt/usage/usage.h"

#include <docopt/docopt_value.h>

#include <map>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace docopt {

// How the result's keys are found, cheapest first.
enum class KeyPath : std::uint8_t {
  // Every node but the root has a holder and every name one leaf: each leaf is its
  // name's key, and no walk of the pattern is needed.
  leaves_alone,
  // A walk of the pattern finds the leaf of each name met last (the plain form).
  walk,
};

// One entry per name of the pattern's leaves: the value of the last collected entry of
// that name, or else that of the leaf of that name met last in a walk of the pattern
// (children in order, a shared node once per path). Leaf values are moved out of the
// usage into the map: the usage is spent afterwards. The key path is chosen here, the
// cheapest that applies and is not cheaper than `cheapest`; `taken` is told which.
std::map<std::string, value> assemble_result(Usage& usage, MatchOutcome const& outcome,
                                             ArgumentLeaves argument_leaves,
                                             KeyPath cheapest = KeyPath::leaves_alone, KeyPath* taken = nullptr);

// The key-prefix sort orders the keys by the first eight bytes of their names as one
// number (big-endian, zero-padded), and only names equal in those bytes by the whole
// name: the number is ordered as the names are, up to such ties.
inline std::uint64_t big_endian_32(unsigned char const* bytes) noexcept {
  return static_cast<std::uint64_t>(bytes[0]) << 24 | static_cast<std::uint64_t>(bytes[1]) << 16 |
         static_cast<std::uint64_t>(bytes[2]) << 8 | static_cast<std::uint64_t>(bytes[3]);
}

// A shorter name is read as two overlapping halves (or, under four bytes, its first,
// middle and last byte), each shifted to where its bytes belong: overlapping bytes land
// on themselves.
inline std::uint64_t key_prefix(std::string_view name) noexcept {
  auto const* const bytes = reinterpret_cast<unsigned char const*>(name.data());
  std::size_t const size = name.size();
  if (size >= 8) return big_endian_32(bytes) << 32 | big_endian_32(bytes + 4);
  if (size >= 4) return big_endian_32(bytes) << 32 | big_endian_32(bytes + size - 4) << (8 * (8 - size));
  if (size == 0) return 0;
  return static_cast<std::uint64_t>(bytes[0]) << 56 | static_cast<std::uint64_t>(bytes[size / 2]) << (56 - 8 * (size / 2)) |
         static_cast<std::uint64_t>(bytes[size - 1]) << (56 - 8 * (size - 1));
}


}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_MATCH_ASSEMBLE_RESULT_H
