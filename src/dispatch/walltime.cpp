// Wall-clock time points to libdispatch times.
#include <corvel/dispatch/walltime.h>

#include "dispatch/floor_timespec.h"

namespace corvel::dispatch {
inline namespace v1 {

// dispatch_walltime wants a normalised timespec; what it makes of a moment far from
// now is libdispatch's own business, so the time point goes to it unclamped.
dispatch_time_t walltime(std::chrono::system_clock::time_point when) {
  timespec const deadline = detail::floor_timespec(when.time_since_epoch());
  return dispatch_walltime(&deadline, 0);
}

}  // namespace v1
}  // namespace corvel::dispatch
