// Random texts and numbers for tests: texts for those that compare a fast
// scan with its plain loop, numbers for those that draw their cases.
#pragma once

#include <cstddef>
#include <string>

namespace orvex {

// `length` bytes drawn from `alphabet`, stepping the generator `x`.
template <std::size_t N>
std::string randomText(const char (&alphabet)[N], std::size_t length, unsigned& x) {
  std::string s;
  for (std::size_t i = 0; i < length; ++i) {
    x = x * 1103515245u + 12345u;
    s.push_back(alphabet[(x >> 16) % N]);
  }
  return s;
}

// Small random numbers for tests that draw their cases, the same for the
// same seed on every system.
struct RandomNumbers {
  unsigned x;
  // A number below n.
  unsigned next(unsigned n) {
    x = x * 1103515245u + 12345u;
    return (x >> 8) % n;
  }
};

}  // namespace orvex
