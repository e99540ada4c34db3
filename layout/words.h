// Cutting the text of a text block into words.
//
// The escape words are substituted first; then tabs count as spaces and any
// run of blanks separates two words. The word "\tab" stands for the style's
// tab text, and "\-" inside a word is a soft hyphen: a place where the filler
// may break the word.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/display_width.h"
#include "toolkit/escape_words.h"

namespace orvex {

// One word of a block, as the filler takes it.
struct BlockWord {
  std::string_view word;       // soft-hyphen marks removed, "\tab" replaced
  std::string_view breakForm;  // each mark replaced by a space; empty when
                               // the word held no mark
  bool hyphen;                 // the word held at least one "\-"
};

// Memory that the words written with a backslash reuse, one after another.
struct WordScratch {
  std::string substituted;  // the last word with a backslash, substituted
  std::string word;         // the last word that needed rewriting
  std::string form;         // its break form
};

// Gives a word written with a backslash its final form in `scratch`: the
// tab text for "\tab", the soft-hyphen marks taken out; returns whether it
// held a mark (its break form is then in scratch.form). A mark that stands
// inside a character, as `rule` cuts the word into characters (before a
// combining accent, say), is taken out but is no place to break.
bool settleWord(std::string_view written, std::string_view styleTab, WidthRule rule,
                WordScratch& scratch);

// The word as the filler takes it, for a word written with a backslash: its
// escape words substituted, then settled. Valid until `scratch` is used
// again.
inline BlockWord backslashWord(std::string_view written, std::string_view styleTab,
                               WidthRule rule, WordScratch& scratch) {
  scratch.substituted = substituteSpecials(written);
  bool hyphen = settleWord(scratch.substituted, styleTab, rule, scratch);
  return BlockWord{scratch.word,
                   hyphen ? std::string_view(scratch.form) : std::string_view(), hyphen};
}

// The words of one block, all at once.
class WordList {
 public:
  std::size_t count() const { return words_.size(); }
  // Word i, soft-hyphen marks removed ("\tab" already replaced).
  std::string_view word(std::size_t i) const { return words_[i]; }
  // Word i with each mark replaced by one space; empty for other words.
  std::string_view breakForm(std::size_t i) const { return breakForms_[i]; }
  // Whether word i, as written, held at least one "\-" (and has not been
  // broken since).
  bool hasHyphen(std::size_t i) const { return hasHyphen_[i] != 0; }
  // Word i as far as its first break point.
  std::string_view firstFragment(std::size_t i) const;
  // Replaces word i by what is left of it after its first `length`
  // characters and forgets its break points, as the filler does when it
  // breaks a word.
  void keepRest(std::size_t i, std::size_t length);
  // Appends a word as the filler takes it.
  void add(const BlockWord& word);

 private:
  std::vector<std::string> words_;
  std::vector<std::string> breakForms_;
  std::vector<char> hasHyphen_;
};

// The words, one "<word>" each, a soft-hyphen word as "<word|break form>".
std::string toString(const WordList& words);

// The words of `text`; `styleTab` stands in for every word that is exactly
// "\tab". `rule` tells where a soft hyphen may break (see settleWord).
WordList splitWords(std::string_view text, std::string_view styleTab, WidthRule rule);

}  // namespace orvex
