// Wall-clock time points to libdispatch times.
#include <corvel/dispatch/walltime.h>

#include <corvel_standin/dispatch.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <iterator>
#include <limits>
#include <ratio>
#include <type_traits>
#include <vector>

namespace {

using std::chrono::microseconds;
using std::chrono::nanoseconds;
using std::chrono::system_clock;

// The cast truncates toward zero to the clock's own tick. With a nanosecond tick it changes
// nothing, but with a microsecond tick 1 ns would become 0 and -1 ns would also become 0, so cases
// meant for both clocks must be whole microseconds.
system_clock::time_point at(nanoseconds since_epoch) {
  return system_clock::time_point(std::chrono::duration_cast<system_clock::duration>(since_epoch));
}

TEST(Walltime, PassesTheNormalisedTimeToDispatchWalltimeOnce) {
  struct Case {
    nanoseconds since_epoch;
    std::int64_t seconds;
    long nanos;
  };
  constexpr std::int64_t min = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
  Case const cases[] = {
      {microseconds(0), 0, 0},
      {microseconds(1'500'000), 1, 500'000'000},
      {microseconds(-1), -1, 999'999'000},
      {microseconds(-1'500'000), -2, 500'000'000},
      {microseconds(-2'000'000), -2, 0},
      {microseconds(2'000'000), 2, 0},
      {microseconds(1'700'000'000'123'456), 1'700'000'000, 123'456'000},
  };
  // Where the clock counts nanoseconds (libstdc++), no part of a second is lost; a
  // microsecond clock (libc++, macOS) cannot hold these time points.
  Case const nanosecond_cases[] = {
      {nanoseconds(1), 0, 1},
      {nanoseconds(-1), -1, 999'999'999},
      {nanoseconds(999'999'999), 0, 999'999'999},
      {nanoseconds(-1'000'000'001), -2, 999'999'999},
      {nanoseconds(1'700'000'000'123'456'789), 1'700'000'000, 123'456'789},
      {nanoseconds(max), 9'223'372'036, 854'775'807},
      {nanoseconds(min), -9'223'372'037, 145'224'192},
  };
  std::vector<Case> all(std::begin(cases), std::end(cases));
  if constexpr (std::is_same_v<system_clock::period, std::nano>) {
    all.insert(all.end(), std::begin(nanosecond_cases), std::end(nanosecond_cases));
  }
  for (Case const& c : all) {
    SCOPED_TRACE(c.since_epoch.count());
    // Read anew in each round, so that the check counts just the one conversion below, whatever
    // earlier rounds or other tests have added.
    unsigned long const calls = corvel_standin_walltime_calls();
    dispatch_time_t const result = corvel::dispatch::v1::walltime(at(c.since_epoch));
    EXPECT_EQ(corvel_standin_walltime_calls(), calls + 1);

    timespec passed{};
    std::int64_t delta = -1;
    // The record has to be read before the direct dispatch_walltime call at the end of the round,
    // which is not the call under test.
    ASSERT_TRUE(corvel_standin_walltime_last(&passed, &delta));
    EXPECT_EQ(passed.tv_sec, c.seconds);
    EXPECT_EQ(passed.tv_nsec, c.nanos);
    EXPECT_EQ(delta, 0);

    // The result is dispatch_walltime's own, unchanged.
    timespec const expected{static_cast<std::time_t>(c.seconds), c.nanos};
    EXPECT_EQ(result, dispatch_walltime(&expected, 0));
  }
}

// The ends of the clock go to dispatch_walltime as they are: no overflow on the way
// (under UndefinedBehaviorSanitizer), and no clamping, which is libdispatch's business.
// (floor_timespec_test covers the microseconds of the macOS clock.)
TEST(Walltime, TheEndsOfTheClockAndTheirNeighbours) {
  using tick = system_clock::duration;
  // The expected values below are picked by a two-way choice, so a clock with a third period would
  // silently be compared with the microsecond numbers.
  static_assert(std::is_same_v<system_clock::period, std::nano> || std::is_same_v<system_clock::period, std::micro>,
                "the values below are for a nanosecond or a microsecond clock");
  constexpr bool nano = std::is_same_v<system_clock::period, std::nano>;
  struct Case {
    char const* name;
    // Built from the clock's own limits and not through at(): on a microsecond clock the extreme
    // counts, times 1000, do not fit in 64-bit nanoseconds.
    system_clock::time_point when;
    std::int64_t seconds;
    // Not negative even at the low end: the lowest nanosecond count, -9'223'372'036'854'775'808,
    // is -9'223'372'037 s plus 145'224'192 ns.
    long nanos;
  };
  // The 64-bit count at either end, in the clock's own period.
  Case const cases[] = {
      {"max", system_clock::time_point::max(), nano ? 9'223'372'036 : 9'223'372'036'854,
       nano ? 854'775'807 : 775'807'000},
      {"max - 1", system_clock::time_point::max() - tick(1), nano ? 9'223'372'036 : 9'223'372'036'854,
       nano ? 854'775'806 : 775'806'000},
      {"min", system_clock::time_point::min(), nano ? -9'223'372'037 : -9'223'372'036'855,
       nano ? 145'224'192 : 224'192'000},
      {"min + 1", system_clock::time_point::min() + tick(1), nano ? -9'223'372'037 : -9'223'372'036'855,
       nano ? 145'224'193 : 224'193'000},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    dispatch_time_t const result = corvel::dispatch::walltime(c.when);
    timespec passed{};
    ASSERT_TRUE(corvel_standin_walltime_last(&passed, nullptr));
    EXPECT_EQ(passed.tv_sec, c.seconds);
    EXPECT_EQ(passed.tv_nsec, c.nanos);
    EXPECT_EQ(result, dispatch_walltime(&passed, 0));
  }
}

// Compares results, not function addresses, for a time before the epoch, where the seconds have to
// be rounded down.
TEST(Walltime, IsReachableWithoutTheVersionNamespace) {
  system_clock::time_point const when = at(microseconds(-1));
  EXPECT_EQ(corvel::dispatch::walltime(when), corvel::dispatch::v1::walltime(when));
}

}  // namespace
