// Banded optimal-string-alignment distance: only the cells within limit of the diagonal
// can hold a distance of at most limit, so only those are computed.
#include "docopt/common/edit_distance.h"

#include "docopt/common/sort_stably.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace docopt {

namespace {
constexpr std::size_t max_suggestions = 5;
}  // namespace

std::size_t edit_distance(std::string_view a, std::string_view b, std::size_t limit) {
  if (a.size() > b.size()) std::swap(a, b);
  std::size_t const too_far = limit + 1;
  if (b.size() - a.size() > limit) return too_far;
  std::size_t const n = a.size();
  std::size_t const m = b.size();
  // Rows of the table over b, for the last three prefixes of a; cells outside the band
  // hold too_far.
  std::vector<std::size_t> before(m + 1, too_far);
  std::vector<std::size_t> previous(m + 1, too_far);
  std::vector<std::size_t> current(m + 1, too_far);
  for (std::size_t j = 0; j <= std::min(m, limit); ++j) previous[j] = j;
  for (std::size_t i = 1; i <= n; ++i) {
    std::size_t const from = i > limit ? i - limit : 0;
    std::size_t const to = std::min(m, i + limit);
    // The cell left of the band still holds a row from three rows up.
    if (from == 0) {
      current[0] = i;
    } else {
      current[from - 1] = too_far;
    }
    std::size_t best = current[0];
    for (std::size_t j = std::max<std::size_t>(from, 1); j <= to; ++j) {
      std::size_t const substitution = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
      std::size_t cell = std::min({substitution, previous[j] + 1, current[j - 1] + 1});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) cell = std::min(cell, before[j - 2] + 1);
      current[j] = std::min(cell, too_far);
      best = std::min(best, current[j]);
    }
    if (best > limit) return too_far;
    std::swap(before, previous);
    std::swap(previous, current);
  }
  return std::min(previous[m], too_far);
}

std::size_t slip_limit(std::string_view typed) {
  std::size_t const dashes = std::min(typed.find_first_not_of('-'), typed.size());
  std::size_t const length = typed.size() - dashes;
  if (length <= 1) return 0;
  if (length <= 4) return 1;
  if (length <= 8) return 2;
  return 3;
}

std::vector<std::string> closest_names(std::string_view typed, std::vector<std::string_view> const& candidates) {
  std::size_t const limit = slip_limit(typed);
  std::vector<std::pair<std::size_t, std::string_view>> close;
  std::unordered_set<std::string_view> seen;
  for (std::string_view candidate : candidates) {
    if (candidate == typed || candidate.empty() || !seen.insert(candidate).second) continue;
    std::size_t const distance = edit_distance(typed, candidate, limit);
    if (distance <= limit) close.emplace_back(distance, candidate);
  }
  sort_stably(close, [](auto const& x, auto const& y) { return x.first < y.first; });
  if (close.size() > max_suggestions) close.resize(max_suggestions);
  std::vector<std::string> names;
  for (auto const& c : close) names.emplace_back(c.second);
  return names;
}

}  // namespace docopt
