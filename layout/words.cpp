#include "layout/words.h"

#include <vector>

#include "toolkit/strings.h"
#include "toolkit/word_join.h"

namespace orvex {

bool settleWord(std::string_view written, std::string_view styleTab, WidthRule rule,
                WordScratch& scratch) {
  std::string_view word = written == "\\tab" ? styleTab : written;
  if (word.find("\\-") == std::string_view::npos) {
    scratch.word.assign(word);
    return false;
  }
  scratch.word = replaceText("\\-", "", word);
  if (rule == WidthRule::BYTES || isAscii(scratch.word)) {
    // Every byte is a character of its own: every mark is a break point.
    scratch.form = replaceText("\\-", " ", word);
    return true;
  }
  // Where the word's characters begin and end, and a space in the break
  // form for each mark that stands at one of those places.
  std::string_view settled = scratch.word;
  std::vector<bool> boundary(settled.size() + 1, false);
  for (std::size_t at = 0; at < settled.size();) {
    boundary[at] = true;
    at += clusterAt(settled, at, rule).bytes;
  }
  boundary[settled.size()] = true;
  scratch.form.clear();
  bool breaks = false;
  std::size_t from = 0;
  std::size_t at = 0;  // where the mark stands in the settled word
  for (std::size_t mark = word.find("\\-"); mark != std::string_view::npos;
       mark = word.find("\\-", from)) {
    scratch.form.append(word, from, mark - from);
    at += mark - from;
    if (boundary[at]) {
      scratch.form.push_back(' ');
      breaks = true;
    }
    from = mark + 2;
  }
  scratch.form.append(word, from, std::string_view::npos);
  return breaks;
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
WordList splitWords(std::string_view text, std::string_view styleTab, WidthRule rule) {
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
                  : backslashWord(written, styleTab, rule, scratch));
    if (written.size() == rest.size()) return words;
    rest.remove_prefix(written.size() + 1);
  }
}

}  // namespace orvex
