// The breaks of the words a thread meets, kept apart for each dictionary
// (language/word_break_table.h): blocks of several languages, in any order,
// each find the words of their own dictionary as they left them, so that
// alternating languages costs no more than one language does. One thread's:
// each layout state holds one (layout/layout_state.h). Beside its own, it can
// read a cache that no thread changes any more, which the threads of a run
// share (language/shared_word_breaks.h): a word found there is not learned
// again.
#pragma once

#include <cstddef>
#include <memory>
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
    if (last_ == nullptr || &last_->own.patterns() != &patterns) [[unlikely]]
      last_ = &tablesOf(patterns);
    if (last_->shared != nullptr && last_->shared->appendFound(word, out)) return;
    last_->own.append(word, out);
  }

  // WordBreakTable::find() in the table of `patterns`: true and `found`
  // set when the answer is known without working anything out, valid until
  // the cache is next changed; else false, and append() answers.
  bool find(std::string_view word, const HyphenPatterns& patterns,
            WordBreakTable::Codes& found) {
    if (last_ == nullptr || &last_->own.patterns() != &patterns) [[unlikely]]
      last_ = &tablesOf(patterns);
    if (last_->shared != nullptr && last_->shared->find(word, found)) return true;
    return last_->own.find(word, found);
  }

  // How many words it keeps now of its own (those of the cache it reads
  // not counted), of every dictionary.
  std::size_t size() const;
  // How many words it keeps now of its own of `patterns`; 0 for patterns
  // never given.
  std::size_t size(const HyphenPatterns& patterns) const;
  // The bytes its own tables take now.
  std::size_t bytes() const;

  // Reads `shared` from now on, before its own words, in place of the
  // cache it read before; none when null. `shared` is changed by nobody
  // while it is read.
  void share(std::shared_ptr<const WordBreakCache> shared);
  // The cache it reads; null when none.
  const std::shared_ptr<const WordBreakCache>& shared() const { return shared_; }
  // Keeps, besides its own, the words `other` keeps of its own, each
  // dictionary's in the table of that dictionary (WordBreakTable::absorb).
  // Throws when there is no memory, keeping the words taken so far.
  void absorb(const WordBreakCache& other);
  // Forgets its own words, keeping its memory for the words to come.
  void clear();

 private:
  // A dictionary's own table and the shared cache's table of it (null:
  // none).
  struct Tables {
    WordBreakTable own;
    const WordBreakTable* shared;
  };
  // The tables of `patterns`, made the first time.
  Tables& tablesOf(const HyphenPatterns& patterns);
  // The shared cache's table of `patterns`; null when it has none.
  const WordBreakTable* sharedOf(const HyphenPatterns& patterns) const;

  std::size_t budget_;
  std::vector<Tables> tables_;  // one a dictionary, in the order first given
  Tables* last_ = nullptr;      // the one given last
  std::shared_ptr<const WordBreakCache> shared_;
};

}  // namespace orvex
