// The working memory of laying text and list blocks out, one for each thread
// that lays them out, kept from block to block so that laying out a block
// allocates nothing once a run has warmed up. Its contents matter only while
// one paragraph is laid out; what a run carries from block to block is in
// layout/layout_state.h.
#pragma once

#include <cstddef>
#include <vector>

#include "layout/greedy_breaker.h"
#include "layout/line_setter.h"
#include "layout/optimal_breaker.h"

namespace orvex {

struct LayoutScratch {
  std::vector<char> joined;          // a paragraph's words joined by single spaces
  std::vector<std::size_t> slashes;  // where its backslashes are
  SetterScratch setter;              // the lines being set
  GreedyScratch greedy;              // the greedy breaker's
  OptimalScratch optimal;            // the optimal breaker's
};

}  // namespace orvex
