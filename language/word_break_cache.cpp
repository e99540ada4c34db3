#include "language/word_break_cache.h"

namespace orvex {

std::size_t WordBreakCache::size() const {
  std::size_t words = 0;
  for (const WordBreakTable& table : tables_) words += table.size();
  return words;
}

std::size_t WordBreakCache::size(const HyphenPatterns& patterns) const {
  for (const WordBreakTable& table : tables_) {
    if (&table.patterns() == &patterns) return table.size();
  }
  return 0;
}

WordBreakTable& WordBreakCache::tableOf(const HyphenPatterns& patterns) {
  // A run has a few languages at most: a look through them all is soon done.
  for (WordBreakTable& table : tables_) {
    if (&table.patterns() == &patterns) return table;
  }
  return tables_.emplace_back(patterns, budget_);
}

}  // namespace orvex
