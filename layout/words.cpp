#include "layout/words.h"

#include "toolkit/scan.h"
#include "toolkit/specials.h"
#include "toolkit/strings.h"

namespace orvex {

std::size_t WordList::store(std::string_view text) {
  std::size_t offset = storage_.size();
  storage_.append(text);
  return offset;
}

std::string_view WordList::firstFragment(std::size_t i) const {
  std::string_view form = breakForm(i);
  return form.substr(0, form.find(' '));
}

void WordList::keepRest(std::size_t i, std::size_t length) {
  Word& w = words_[i];
  if (length > w.length) length = w.length;
  w.offset += length;
  w.length -= length;
  w.form = NO_FORM;
}

void WordList::clear() {
  storage_.clear();
  words_.clear();
  forms_.clear();
  totalLength_ = 0;
}

void WordList::addStored(std::size_t offset, std::size_t length, bool backslash,
                         std::string_view tabText) {
  if (!backslash) {
    // The common word: neither "\tab" nor a soft hyphen can be in it.
    words_.push_back(Word{offset, length, NO_FORM, false});
    totalLength_ += length;
    return;
  }
  std::string_view written(storage_.data() + offset, length);
  if (written == "\\tab") {
    offset = store(tabText);
    length = tabText.size();
    written = std::string_view(storage_.data() + offset, length);
  }
  bool space = written.find(' ') != std::string_view::npos;
  if (written.find("\\-") == std::string_view::npos) {
    words_.push_back(Word{offset, length, NO_FORM, space});
    totalLength_ += length;
    return;
  }
  // Copies first: storing may move the storage that `written` points into.
  std::string removed = replaceText("\\-", "", written);
  std::string form = replaceText("\\-", " ", written);
  std::size_t wordOffset = store(removed);
  std::size_t formOffset = store(form);
  forms_.push_back(Span{formOffset, form.size()});
  words_.push_back(Word{wordOffset, removed.size(), forms_.size() - 1, space});
  totalLength_ += removed.size();
}

void WordList::add(std::string_view written, std::string_view tabText) {
  std::size_t offset = store(written);
  addStored(offset, written.size(), true, tabText);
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

void splitWords(WordList& words, std::string_view text,
                std::string_view styleTab) {
  words.clear();
  if (text.find('\\') == std::string_view::npos) {
    words.storage_.assign(text);
  } else {
    words.storage_ = substituteSpecials(text);
  }
  // The words are the runs of characters that are not blanks: that is what
  // turning tabs into spaces, trimming, folding runs of spaces into one and
  // cutting at each space amounts to. Offsets, not views, because words
  // stored on the way may move the storage.
  const std::size_t end = words.storage_.size();
  std::size_t i = 0;
  while (i < end) {
    i = scan::skipBlanks(words.storage_.data(), i, end);
    if (i == end) break;
    std::size_t start = i;
    // Only a word with a backslash can be "\tab" or hold a soft hyphen.
    bool backslash = false;
    for (;;) {
      i = scan::findBlankOrBackslash(words.storage_.data(), i, end);
      if (i == end || words.storage_[i] != '\\') break;
      backslash = true;
      ++i;
    }
    words.addStored(start, i - start, backslash, styleTab);
  }
  if (words.count() == 0) words.add("", styleTab);
  words.storage_.append(scan::SLACK, '\0');
}

WordList splitWords(std::string_view text, std::string_view styleTab) {
  WordList words;
  splitWords(words, text, styleTab);
  return words;
}

}  // namespace orvex
