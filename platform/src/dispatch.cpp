// The libdispatch stand-in: dispatch_walltime with a transparent encoding, and a
// per-thread record of its arguments so that tests see the exact time they passed.
#include <corvel_standin/dispatch.h>

namespace {

struct WalltimeRecord {
  unsigned long calls = 0;
  timespec when{};
  int64_t delta = 0;
};

thread_local WalltimeRecord record;

}  // namespace

extern "C" {

dispatch_time_t dispatch_walltime(const struct timespec* when, int64_t delta) {
  timespec now{};
  if (!when) {
    clock_gettime(CLOCK_REALTIME, &now);
    when = &now;
  }
  ++record.calls;
  record.when = *when;
  record.delta = delta;
  // Unsigned arithmetic wraps instead of overflowing for times far from the epoch.
  return static_cast<uint64_t>(when->tv_sec) * 1000000000u + static_cast<uint64_t>(when->tv_nsec) +
         static_cast<uint64_t>(delta);
}

unsigned long corvel_standin_walltime_calls(void) { return record.calls; }

bool corvel_standin_walltime_last(struct timespec* when, int64_t* delta) {
  if (record.calls == 0) return false;
  if (when) *when = record.when;
  if (delta) *delta = record.delta;
  return true;
}

}  // extern "C"
