// A global operator new that can be made to fail, for the tests of running
// out of memory. It replaces the program's own, so exactly one source file
// of a test binary includes this header, and that binary is given to such
// tests alone.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace orvex::failing_new {

// While armed (at 0 or more), the allocation that finds it at 0 fails.
inline std::atomic<long> countdown{-1};
// How many allocations were made while `counting`.
inline std::atomic<long> counted{0};
inline std::atomic<bool> counting{false};

}  // namespace orvex::failing_new

void* operator new(std::size_t size) {
  using namespace orvex::failing_new;
  if (counting.load(std::memory_order_relaxed)) counted.fetch_add(1);
  if (countdown.load(std::memory_order_relaxed) >= 0 && countdown.fetch_sub(1) == 0) {
    throw std::bad_alloc();
  }
  void* p = std::malloc(size > 0 ? size : 1);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
