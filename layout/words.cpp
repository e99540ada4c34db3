#include "layout/words.h"

#include "toolkit/strings.h"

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

WordList splitWords(std::string_view text, std::string_view styleTab) {
  WordList words;
  WordScratch scratch;
  forEachBlockWord(text, styleTab, scratch,
                   [&words](const BlockWord& word) { words.add(word); });
  return words;
}

}  // namespace orvex
