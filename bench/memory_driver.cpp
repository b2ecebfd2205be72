// Counts the heap allocations and the peak heap of one benchmark case (bench/run): the
// global allocation functions are replaced by counting ones, which every library in
// the process (Corvel, the peers, the standard library's containers) calls. One untimed
// call first sets up every one-time state; then one call is measured.
//
//   memory_driver peer <interface> <peer>
// prints "allocations N peak_bytes B" for that call, where B is the largest amount of
// heap (as malloc_usable_size counts it) held at once beyond what was held before it.
#include "peer_cases.h"

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

namespace {

std::size_t allocations = 0;
std::size_t live_bytes = 0;
std::size_t peak_bytes = 0;

void* allocate(std::size_t size) {
  void* const p = std::malloc(size == 0 ? 1 : size);
  if (!p) throw std::bad_alloc();
  ++allocations;
  live_bytes += malloc_usable_size(p);
  if (live_bytes > peak_bytes) peak_bytes = live_bytes;
  return p;
}

void release(void* p) noexcept {
  if (!p) return;
  live_bytes -= malloc_usable_size(p);
  std::free(p);
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }

int main(int argc, char** argv) {
  if (argc != 4 || std::string(argv[1]) != "peer") {
    std::fprintf(stderr, "usage: memory_driver peer <interface> <peer>\n");
    return 2;
  }
  if (!bench::check_peer_cases()) return 1;
  bench::PeerCase const* c = bench::find_peer_case(argv[2], argv[3]);
  if (!c) return 2;
  volatile std::size_t sink = c->run().list.size();
  allocations = 0;
  std::size_t const before = live_bytes;
  peak_bytes = live_bytes;
  sink = c->run().list.size();
  (void)sink;
  std::printf("allocations %zu peak_bytes %zu\n", allocations, peak_bytes - before);
  return 0;
}
