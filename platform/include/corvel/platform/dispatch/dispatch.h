/*
 * Corvel's stand-in for the one libdispatch call it uses, on systems without libdispatch.
 *
 * dispatch_walltime(when, delta) returns the moment as the stand-in's own encoding: the
 * signed nanoseconds since 1970-01-01 00:00:00 UTC, when->tv_sec * 1000000000 +
 * when->tv_nsec + delta, as a 64-bit two's-complement bit pattern (NULL means now). The
 * encoding loses the split between seconds and nanoseconds, so the stand-in also keeps
 * the arguments of the calling thread's last call for tests: <corvel_standin/dispatch.h>.
 */
#ifndef CORVEL_STANDIN_DISPATCH_DISPATCH_H
#define CORVEL_STANDIN_DISPATCH_DISPATCH_H

#include <stdint.h>
#include <time.h>

#define DISPATCH_STANDIN_EXPORT __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

typedef uint64_t dispatch_time_t;

/* The system's two special times: now, and a time that never comes. */
#define DISPATCH_TIME_NOW (0ull)
#define DISPATCH_TIME_FOREVER (~0ull)

DISPATCH_STANDIN_EXPORT dispatch_time_t dispatch_walltime(const struct timespec* when, int64_t delta);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif /* CORVEL_STANDIN_DISPATCH_DISPATCH_H */
