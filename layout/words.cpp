#include "layout/words.h"

#include "toolkit/specials.h"
#include "toolkit/strings.h"

namespace orvex {

WordList::Span WordList::store(std::string_view text) {
  Span span{storage_.size(), text.size()};
  storage_.append(text);
  return span;
}

std::string_view WordList::firstFragment(std::size_t i) const {
  std::string_view form = breakForm(i);
  return form.substr(0, form.find(' '));
}

void WordList::keepRest(std::size_t i, std::size_t length) {
  Span& span = words_[i];
  if (length > span.length) length = span.length;
  span.offset += length;
  span.length -= length;
  hasHyphen_[i] = 0;
}

void WordList::add(std::string_view written, std::string_view tabText) {
  std::string_view word = written == "\\tab" ? tabText : written;
  bool hyphen = word.find("\\-") != std::string_view::npos;
  if (!hyphen) {
    words_.push_back(store(word));
    breakForms_.push_back(Span{});
  } else {
    words_.push_back(store(replaceText("\\-", "", word)));
    breakForms_.push_back(store(replaceText("\\-", " ", word)));
  }
  hasHyphen_.push_back(hyphen ? 1 : 0);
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
  std::string substituted = substituteSpecials(text);
  std::string_view rest = substituted;
  WordList words;
  // The words are the runs of characters that are not blanks: that is what
  // turning tabs into spaces, trimming, folding runs of spaces into one and
  // cutting at each space amounts to.
  std::size_t i = 0;
  while (i < rest.size()) {
    while (i < rest.size() && isBlank(rest[i])) ++i;
    if (i == rest.size()) break;
    std::size_t start = i;
    while (i < rest.size() && !isBlank(rest[i])) ++i;
    words.add(rest.substr(start, i - start), styleTab);
  }
  if (words.count() == 0) words.add("", styleTab);
  return words;
}

}  // namespace orvex
