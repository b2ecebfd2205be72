// Closeness of names, for suggesting what a mistyped option or command may have meant.
#ifndef CORVEL_SRC_DOCOPT_COMMON_EDIT_DISTANCE_H
#define CORVEL_SRC_DOCOPT_COMMON_EDIT_DISTANCE_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace docopt {

// The optimal-string-alignment distance of a and b (insertions, deletions,
// substitutions, and transpositions of two neighbouring characters, each one edit),
// or limit + 1 when it exceeds limit. Costs time linear in the shorter text times limit.
std::size_t edit_distance(std::string_view a, std::string_view b, std::size_t limit);

// The most edits after which a name still looks like a typing slip of typed: none for
// a single character (every other letter is one edit away), more for longer names.
// Leading dashes do not count towards the length.
std::size_t slip_limit(std::string_view typed);

// The candidates within slip_limit(typed) of typed, closest first and in their given
// order among equals, each once and at most five; typed itself is left out.
std::vector<std::string> closest_names(std::string_view typed, std::vector<std::string_view> const& candidates);

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_COMMON_EDIT_DISTANCE_H
