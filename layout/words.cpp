#include "layout/words.h"

#include "toolkit/strings.h"
#include "toolkit/word_join.h"

namespace orvex {

bool settleWord(std::string_view written, std::string_view styleTab,
                WordScratch& scratch) {
  std::string_view word = written == "\\tab" ? styleTab : written;
  if (word.find("\\-") == std::string_view::npos) {
    scratch.word.assign(word);
    return false;
  }
  scratch.word = replaceText("\\-", "", word);
  scratch.form = replaceText("\\-", " ", word);
  return true;
}

std::string_view WordList::firstFragment(std::size_t i) const {
  std::string_view form = breakForms_[i];
  return form.substr(0, form.find(' '));
}

void WordList::keepRest(std::size_t i, std::size_t length) {
  words_[i].erase(0, length);
  hasHyphen_[i] = 0;
}

void WordList::add(const BlockWord& word) {
  words_.emplace_back(word.word);
  breakForms_.emplace_back(word.breakForm);
  hasHyphen_.push_back(word.hyphen ? 1 : 0);
}

std::string toString(const WordList& words) {
  std::string out;
  for (std::size_t i = 0; i < words.count(); ++i) {
    out += "<";
    out += words.word(i);
    if (words.hasHyphen(i)) {
      out += "|";
      out += words.breakForm(i);
    }
    out += ">";
  }
  return out;
}

// The text's words are joined by single spaces and then cut at them. The
// escape words are substituted word by word: none of them holds a blank or
// turns into one, so substituting the whole text first and then cutting it
// at its blanks gives the same words, and only words with a backslash need
// it.
WordList splitWords(std::string_view text, std::string_view styleTab) {
  WordList words;
  std::string joined(text.size() + scan::SLACK, '\0');
  joined.resize(
      scan::joinWords(text.data(), text.size(), joined.data(), [](std::size_t) {}));
  if (joined.empty()) {
    words.add(BlockWord{{}, {}, false});  // an empty text is one empty word
    return words;
  }
  WordScratch scratch;
  std::string_view rest = joined;
  for (;;) {
    std::string_view written = rest.substr(0, rest.find(' '));
    words.add(written.find('\\') == std::string_view::npos
                  ? BlockWord{written, {}, false}
                  : backslashWord(written, styleTab, scratch));
    if (written.size() == rest.size()) return words;
    rest.remove_prefix(written.size() + 1);
  }
}

}  // namespace orvex
