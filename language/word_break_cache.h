// The breaks of the words a thread meets, kept apart for each dictionary
// (language/word_break_table.h): blocks of several languages, in any order,
// each find the words of their own dictionary as they left them, so that
// alternating languages costs no more than one language does. One thread's:
// each layout state holds one (layout/layout_state.h).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "language/hyphenation.h"
#include "language/word_break_table.h"

namespace orvex {

class WordBreakCache {
 public:
  static constexpr std::size_t DEFAULT_BUDGET = WordBreakTable::DEFAULT_BUDGET;
  static constexpr std::size_t LONGEST_KEPT = WordBreakTable::LONGEST_KEPT;

  // A cache that keeps the words of each dictionary in a table of its own,
  // made the first time the dictionary is asked for, of at most `budget`
  // bytes (WordBreakTable): it holds at most that much per dictionary.
  explicit WordBreakCache(std::size_t budget = DEFAULT_BUDGET) : budget_(budget) {}
  // Not copied: it points into its own tables.
  WordBreakCache(const WordBreakCache&) = delete;
  WordBreakCache& operator=(const WordBreakCache&) = delete;

  // Appends to `out` the breaks wordBreaks(word, patterns) gives, in its
  // order; appends nothing for an empty word. Patterns are told apart by
  // their address: each given must stay alive as long as the cache is used.
  void append(std::string_view word, const HyphenPatterns& patterns,
              std::vector<WordBreak>& out) {
    if (last_ == nullptr || &last_->patterns() != &patterns) [[unlikely]]
      last_ = &tableOf(patterns);
    last_->append(word, out);
  }

  // WordBreakTable::find() in the table of `patterns`: true and `found`
  // set when the answer is known without working anything out, valid until
  // the cache is next changed; else false, and append() answers.
  bool find(std::string_view word, const HyphenPatterns& patterns,
            WordBreakTable::Codes& found) {
    if (last_ == nullptr || &last_->patterns() != &patterns) [[unlikely]]
      last_ = &tableOf(patterns);
    return last_->find(word, found);
  }

  // How many words it keeps now, of every dictionary.
  std::size_t size() const;
  // How many words it keeps now of `patterns`; 0 for patterns never given.
  std::size_t size(const HyphenPatterns& patterns) const;

 private:
  // The table of `patterns`, made the first time.
  WordBreakTable& tableOf(const HyphenPatterns& patterns);

  std::size_t budget_;
  std::vector<WordBreakTable> tables_;  // one a dictionary, in the order first given
  WordBreakTable* last_ = nullptr;      // the one given last
};

}  // namespace orvex
