// The normalised timespec of a count since the epoch, at the resolution of any clock.
#ifndef CORVEL_SRC_DISPATCH_FLOOR_TIMESPEC_H
#define CORVEL_SRC_DISPATCH_FLOOR_TIMESPEC_H

#include <chrono>
#include <ctime>
#include <ratio>

namespace corvel::dispatch::detail {

// Whole seconds rounded down, and the rest of the second in nanoseconds, from 0 to
// 999,999,999, also before 1970. The system clock counts microseconds on macOS and
// nanoseconds here, so this takes any period from a second to a nanosecond. Every step
// stays in range over the whole range of the count: the seconds, truncated toward zero,
// are no larger than the count at its own resolution; the rest is less than a second;
// and the seconds step down only when the rest is negative, which needs a period finer
// than a second and so leaves the seconds far from their lowest value.
template <class Rep, class Period>
timespec floor_timespec(std::chrono::duration<Rep, Period> since_epoch) {
  static_assert(std::ratio_less_equal_v<Period, std::ratio<1>>, "a period of a second or finer");
  static_assert(std::ratio_greater_equal_v<Period, std::nano>, "a period of a nanosecond or coarser");
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since_epoch);  // toward zero
  auto rest = since_epoch - seconds;
  if (rest < rest.zero()) {
    seconds -= std::chrono::seconds(1);
    rest += std::chrono::seconds(1);
  }
  timespec result{};
  result.tv_sec = static_cast<std::time_t>(seconds.count());
  result.tv_nsec = static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(rest).count());
  return result;
}

}  // namespace corvel::dispatch::detail

#endif  // CORVEL_SRC_DISPATCH_FLOOR_TIMESPEC_H
