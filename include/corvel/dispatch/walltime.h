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
//
// The conversion at the extremes is libdispatch's own, and the time point reaches it
// unchanged: libdispatch gives DISPATCH_TIME_FOREVER (a deadline that never comes) for
// a time at or before 1970-01-01 00:00:00 UTC (nanoseconds since the epoch not above
// one), and its encoding of wall-clock times holds nanoseconds below 2^62 only, moments
// until 2116-02-20; later ones come out, depending on the version, as
// DISPATCH_TIME_FOREVER or as a time that means something else. Callers that can meet
// such times clamp them first.
CORVEL_API dispatch_time_t walltime(std::chrono::system_clock::time_point when);

}  // namespace v1
}  // namespace corvel::dispatch

#endif  // CORVEL_DISPATCH_WALLTIME_H
