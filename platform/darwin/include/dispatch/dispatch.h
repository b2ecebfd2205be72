/*
 * Corvel's own rendering of the part of Apple's <dispatch/dispatch.h> (libdispatch, in
 * libSystem) that Corvel uses, written from Apple's documented declarations, for
 * compiling Corvel for macOS on other systems (CI). It is not Apple's header and is
 * never used on a Mac or installed.
 */
#ifndef CORVEL_DARWIN_DISPATCH_DISPATCH_H
#define CORVEL_DARWIN_DISPATCH_DISPATCH_H

#include <stdint.h>
#include <time.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef uint64_t dispatch_time_t;

#define DISPATCH_TIME_NOW (0ull)
#define DISPATCH_TIME_FOREVER (~0ull)

/* A wall-clock time: when (NULL: now) plus delta nanoseconds. */
__attribute__((availability(macos, introduced = 10.6))) __attribute__((warn_unused_result))
dispatch_time_t dispatch_walltime(const struct timespec* _Nullable when, int64_t delta);

#ifdef __cplusplus
}
#endif

#endif /* CORVEL_DARWIN_DISPATCH_DISPATCH_H */
