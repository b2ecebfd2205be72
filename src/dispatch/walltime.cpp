// Wall-clock time points to libdispatch times.
#include <corvel/dispatch/walltime.h>

#include <ctime>

namespace corvel::dispatch {
inline namespace v1 {

// The timespec must be normalised: whole seconds rounded down, and a remainder from 0
// up to one second, also for times before 1970. The arithmetic runs at the clock's own
// resolution, so no part of a second is lost.
dispatch_time_t walltime(std::chrono::system_clock::time_point when) {
  auto const since_epoch = when.time_since_epoch();
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since_epoch);
  auto remainder = since_epoch - seconds;
  if (remainder.count() < 0) {
    seconds -= std::chrono::seconds(1);
    remainder += std::chrono::seconds(1);
  }
  timespec deadline{};
  deadline.tv_sec = static_cast<std::time_t>(seconds.count());
  deadline.tv_nsec = static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(remainder).count());
  return dispatch_walltime(&deadline, 0);
}

}  // namespace v1
}  // namespace corvel::dispatch
