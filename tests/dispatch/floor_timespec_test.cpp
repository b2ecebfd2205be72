// The normalised timespec of a count since the epoch, at the microseconds of the macOS
// system clock and the nanoseconds of this one, across the whole range of the count.
// Run under UndefinedBehaviorSanitizer, an overflow on the way fails the test.
#include "dispatch/floor_timespec.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <limits>
#include <ratio>
#include <vector>

namespace {

using corvel::dispatch::detail::floor_timespec;

constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t min = std::numeric_limits<std::int64_t>::min();

struct Row {
  std::int64_t count;
  std::time_t seconds;
  long nanoseconds;
};

template <class Period>
void check(std::vector<Row> const& rows) {
  for (Row const& row : rows) {
    timespec const result = floor_timespec(std::chrono::duration<std::int64_t, Period>(row.count));
    EXPECT_EQ(result.tv_sec, row.seconds) << row.count;
    EXPECT_EQ(result.tv_nsec, row.nanoseconds) << row.count;
  }
}

TEST(FloorTimespec, Microseconds) {
  check<std::micro>({
      {0, 0, 0},
      {1'500'000, 1, 500'000'000},
      {-1, -1, 999'999'000},
      {-1'500'000, -2, 500'000'000},
      {-2'000'000, -2, 0},
      {999'999, 0, 999'999'000},
      {-999'999, -1, 1'000},
      {max, 9'223'372'036'854, 775'807'000},
      {max - 1, 9'223'372'036'854, 775'806'000},
      {min, -9'223'372'036'855, 224'192'000},
      {min + 1, -9'223'372'036'855, 224'193'000},
  });
}

TEST(FloorTimespec, Nanoseconds) {
  check<std::nano>({
      {0, 0, 0},
      {1, 0, 1},
      {-1, -1, 999'999'999},
      {-1'000'000'001, -2, 999'999'999},
      {-2'000'000'000, -2, 0},
      {max, 9'223'372'036, 854'775'807},
      {max - 1, 9'223'372'036, 854'775'806},
      {min, -9'223'372'037, 145'224'192},
      {min + 1, -9'223'372'037, 145'224'193},
  });
}

// Whole seconds never step down, so even the lowest count stays in range.
TEST(FloorTimespec, Seconds) {
  check<std::ratio<1>>({
      {-1, -1, 0},
      {max, max, 0},
      {min, min, 0},
  });
}

}  // namespace
