// Cutting the text of a text block into words.
//
// The escape words are substituted first; then tabs count as spaces and any
// run of blanks separates two words. The word "\tab" stands for the style's
// tab text, and "\-" inside a word is a soft hyphen: a place where the filler
// may break the word.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvex {

class WordList {
 public:
  // Number of words held. Any number of words fits.
  std::size_t count() const { return words_.size(); }

  // Word i with every soft-hyphen mark removed ("\tab" already replaced).
  std::string_view word(std::size_t i) const { return view(words_[i]); }
  // For a word that held "\-": the word with each mark replaced by one
  // space, so its pieces between break points are separated by spaces.
  // Empty for other words.
  std::string_view breakForm(std::size_t i) const { return view(breakForms_[i]); }
  // Whether word i, as written, held at least one "\-".
  bool hasHyphen(std::size_t i) const { return hasHyphen_[i] != 0; }

  // Word i as far as its first break point: the break form up to its first
  // space.
  std::string_view firstFragment(std::size_t i) const;

  // Replaces word i by what is left of it after its first `length` characters
  // and forgets its break points; the filler does this when it breaks a word.
  void keepRest(std::size_t i, std::size_t length);

  // Appends a word as written in the text: "\tab" becomes `tabText`, soft
  // hyphens are recorded.
  void add(std::string_view written, std::string_view tabText);

 private:
  struct Span {
    std::size_t offset = 0;
    std::size_t length = 0;
  };
  std::string_view view(Span span) const {
    return std::string_view(storage_).substr(span.offset, span.length);
  }
  Span store(std::string_view text);

  std::string storage_;  // every word and break form, one after the other
  std::vector<Span> words_;
  std::vector<Span> breakForms_;
  std::vector<char> hasHyphen_;
};

// The words, one "<word>" each, a soft-hyphen word as "<word|break form>".
std::string toString(const WordList& words);

// The words of `text`. An empty text, or one of blanks only, gives one word,
// the empty text. `styleTab` stands in for every word that is exactly "\tab".
WordList splitWords(std::string_view text, std::string_view styleTab);

}  // namespace orvex
