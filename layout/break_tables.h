// Working memory of the optimal line breaker (layout/optimal_breaker.h),
// kept from paragraph to paragraph so that breaking allocates nothing once
// a run has warmed up. Its contents matter only during one call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvex {

struct BreakTables {
  std::vector<int64_t> columns;    // columns before each item, spaces counted
  std::vector<uint32_t> wordEnds;  // word ends before each item
  std::vector<double> reached;     // the least cost of lines up to each place
  std::vector<double> inWord;      // the same, for a third line in a row that
                                   // ends inside a word, to come
  std::vector<uint32_t> back;      // how many items the last line of each holds
  std::vector<uint32_t> backInWord;
  std::vector<uint8_t> sources;  // which of two costs each place passes on
  std::vector<uint32_t> lows;    // places in order of cost, for the bound
  std::vector<uint32_t> lowsInWord;
  std::vector<std::size_t> breaks;  // the chosen ends of lines
};

}  // namespace orvex
