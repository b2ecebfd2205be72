// Wall-clock deadlines for libdispatch.
#ifndef CORVEL_DISPATCH_WALLTIME_H
#define CORVEL_DISPATCH_WALLTIME_H

#include <corvel/export.h>

// The platform's own header on Apple systems; elsewhere the stand-in's, which is part
// of libcorvel there and installed in Corvel's own folder, so that no include path of
// the platform's is needed.
#if defined(__APPLE__)
#  include <dispatch/dispatch.h>
#else
#  include <corvel/platform/dispatch/dispatch.h>
#endif

#include <chrono>

namespace corvel::dispatch {
inline namespace v1 {

// The libdispatch time of the same wall-clock moment as the time point, made by
// dispatch_walltime from the time point's seconds (rounded down) and the remainder.
CORVEL_API dispatch_time_t walltime(std::chrono::system_clock::time_point when);

}  // namespace v1
}  // namespace corvel::dispatch

#endif  // CORVEL_DISPATCH_WALLTIME_H
