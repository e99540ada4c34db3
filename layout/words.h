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

// A block's text is large from this size on: its working memory is then
// sized at once rather than grown.
constexpr std::size_t LARGE_BLOCK = 1 << 20;

class WordList {
 public:
  // Number of words held. Any number of words fits.
  std::size_t count() const { return words_.size(); }

  // Word i with every soft-hyphen mark removed ("\tab" already replaced).
  // After splitWords, at least scan::SLACK readable bytes follow every word.
  std::string_view word(std::size_t i) const {
    return view(words_[i].offset, words_[i].length);
  }
  // For a word that held "\-": the word with each mark replaced by one
  // space, so its pieces between break points are separated by spaces.
  // Empty for other words.
  std::string_view breakForm(std::size_t i) const {
    if (words_[i].form == NO_FORM) return {};
    return view(forms_[words_[i].form].offset, forms_[words_[i].form].length);
  }
  // Whether word i, as written, held at least one "\-" (and has not been
  // broken since).
  bool hasHyphen(std::size_t i) const { return words_[i].form != NO_FORM; }
  // Whether word i holds a space (only a "\tab" word can).
  bool hasSpace(std::size_t i) const { return words_[i].space; }
  // Where word i starts in storage(); word(i) is storage().substr(that).
  std::size_t offset(std::size_t i) const { return words_[i].offset; }
  // All words and break forms; after splitWords, at least scan::SLACK
  // readable bytes follow each of them.
  const std::string& storage() const { return storage_; }

  // The total length of all words.
  std::size_t totalLength() const { return totalLength_; }

  // Word i as far as its first break point: the break form up to its first
  // space.
  std::string_view firstFragment(std::size_t i) const;

  // Replaces word i by what is left of it after its first `length` characters
  // and forgets its break points; the filler does this when it breaks a word.
  void keepRest(std::size_t i, std::size_t length);

  // Appends a word as written in the text: "\tab" becomes `tabText`, soft
  // hyphens are recorded.
  void add(std::string_view written, std::string_view tabText);

  // Forgets every word (keeping the memory for the next block).
  void clear();

  static constexpr std::size_t NO_FORM = SIZE_MAX;
  // How a word is held, for the loops that run once per word.
  struct Word {
    std::size_t offset;  // into storage()
    std::size_t length;
    std::size_t form;    // index of the break form, or NO_FORM
    bool space;          // holds a space (only a "\tab" word can)
    bool special;        // was written with a backslash: it may be "\line",
                         // empty, or have a break form; a word that was not
                         // is none of these
  };
  // The words, count() of them.
  const Word* entries() const { return words_.data(); }

 private:
  friend void splitWords(WordList& words, std::string_view text,
                         std::string_view styleTab);

  struct Span {
    std::size_t offset;
    std::size_t length;
  };
  std::string_view view(std::size_t offset, std::size_t length) const {
    return std::string_view(storage_.data() + offset, length);
  }
  // Gives word i, which holds a backslash, its final form: the tab text for
  // "\tab", the soft hyphens taken out and its break form recorded.
  void settle(std::size_t i, std::string_view tabText);
  std::size_t store(std::string_view text);

  // The block's text, then every word that differs from what it says there.
  std::string storage_;
  std::vector<Word> words_;
  std::vector<Span> forms_;  // the break forms of the words that have one
  std::vector<std::size_t> backslashed_;  // words still to settle
  std::size_t totalLength_ = 0;
};

// The words, one "<word>" each, a soft-hyphen word as "<word|break form>".
std::string toString(const WordList& words);

// Fills `words` with the words of `text`. An empty text, or one of blanks
// only, gives one word, the empty text. `styleTab` stands in for every word
// that is exactly "\tab".
void splitWords(WordList& words, std::string_view text, std::string_view styleTab);

// The same, into a new list.
WordList splitWords(std::string_view text, std::string_view styleTab);

}  // namespace orvex
