/*
 * Calls that only Corvel's libdispatch stand-in has, for tests: what the calling thread
 * last passed to dispatch_walltime, and how often it called it.
 */
#ifndef CORVEL_STANDIN_DISPATCH_H
#define CORVEL_STANDIN_DISPATCH_H

#include <corvel/platform/dispatch/dispatch.h>

#ifndef __cplusplus
#  include <stdbool.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The number of dispatch_walltime calls made on this thread. */
DISPATCH_STANDIN_EXPORT unsigned long corvel_standin_walltime_calls(void);

/*
 * The arguments of this thread's last dispatch_walltime call, the time exactly as the
 * caller passed it (with a NULL time: the current time that the call read). Returns
 * false, leaving both untouched, when this thread has made no call.
 */
DISPATCH_STANDIN_EXPORT bool corvel_standin_walltime_last(struct timespec* when, int64_t* delta);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif /* CORVEL_STANDIN_DISPATCH_H */
