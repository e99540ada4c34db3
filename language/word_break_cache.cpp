/*
 * Pairs each dictionary's own table, found by its patterns' address, with the shared cache's table
 * of the same dictionary. Look-ups go through last_, a pointer into tables_, so whatever may grow
 * tables_ must set it anew.
 */
#include "language/word_break_cache.h"

#include <utility>

namespace orvex {

std::size_t WordBreakCache::size() const {
  std::size_t words = 0;
  for (const Tables& tables : tables_) words += tables.own.size();
  return words;
}

std::size_t WordBreakCache::size(const HyphenPatterns& patterns) const {
  for (const Tables& tables : tables_) {
    if (&tables.own.patterns() == &patterns) return tables.own.size();
  }
  return 0;
}

std::size_t WordBreakCache::bytes() const {
  std::size_t bytes = 0;
  for (const Tables& tables : tables_) bytes += tables.own.bytes();
  return bytes;
}

void WordBreakCache::share(std::shared_ptr<const WordBreakCache> shared) {
  if (shared == shared_) return;
  shared_ = std::move(shared);
  // sharedOf() reads shared_, so the new cache has to be in place before the pointers into the old
  // one are replaced.
  for (Tables& tables : tables_) tables.shared = sharedOf(tables.own.patterns());
  last_ = nullptr;
}

void WordBreakCache::absorb(const WordBreakCache& other) {
  for (const Tables& tables : other.tables_)
    tablesOf(tables.own.patterns()).own.absorb(tables.own);
  // tablesOf() may have grown the vector and moved its elements, which would leave last_ dangling.
  last_ = nullptr;
}

void WordBreakCache::clear() {
  // The emptied tables stay in place, so last_ and the shared pointers remain valid.
  for (Tables& tables : tables_) tables.own.clear();
}

WordBreakCache::Tables& WordBreakCache::tablesOf(const HyphenPatterns& patterns) {
  // A run has a few languages at most: a look through them all is soon done.
  for (Tables& tables : tables_) {
    if (&tables.own.patterns() == &patterns) return tables;
  }
  return tables_.emplace_back(
      Tables{WordBreakTable(patterns, budget_), sharedOf(patterns)});
}

const WordBreakTable* WordBreakCache::sharedOf(const HyphenPatterns& patterns) const {
  if (shared_ == nullptr) return nullptr;
  for (const Tables& tables : shared_->tables_) {
    // The pointer holds only while shared_ keeps that cache alive and unchanged.
    if (&tables.own.patterns() == &patterns) return &tables.own;
  }
  return nullptr;
}

}  // namespace orvex
