#include "layout/words.h"

#include "platform/platform.h"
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

void WordList::settle(std::size_t i, std::string_view tabText) {
  // Copies first: storing may move the storage the word points into.
  std::string written(word(i));
  if (written == "\\tab") written.assign(tabText);
  Word& w = words_[i];
  totalLength_ -= w.length;
  w.special = true;
  w.space = written.find(' ') != std::string::npos;
  if (written.find("\\-") == std::string::npos) {
    w.offset = store(written);
    w.length = written.size();
  } else {
    std::string removed = replaceText("\\-", "", written);
    std::string form = replaceText("\\-", " ", written);
    w.offset = store(removed);
    w.length = removed.size();
    forms_.push_back(Span{store(form), form.size()});
    w.form = forms_.size() - 1;
  }
  totalLength_ += w.length;
}

void WordList::add(std::string_view written, std::string_view tabText) {
  std::size_t offset = store(written);
  words_.push_back(Word{offset, written.size(), NO_FORM, false, true});
  totalLength_ += written.size();
  settle(words_.size() - 1, tabText);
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
  // A block has at most one word for every two characters (and one more);
  // for a large block, room for all of them at once, backed by large pages,
  // spares the copies and the page faults of growing.
  if (text.size() > LARGE_BLOCK) {
    words.words_.reserve(text.size() / 2 + 1);
    platform::expectLargeFill(words.words_.data(),
                              words.words_.capacity() * sizeof(WordList::Word));
    words.storage_.reserve(text.size() + scan::SLACK + 1);
    platform::expectLargeFill(words.storage_.data(), words.storage_.capacity());
  }
  if (text.find('\\') == std::string_view::npos) {
    words.storage_.assign(text);
  } else {
    words.storage_ = substituteSpecials(text);
  }
  // The words are the runs of characters that are not blanks: that is what
  // turning tabs into spaces, trimming, folding runs of spaces into one and
  // cutting at each space amounts to.
  // Only a word with a backslash can be "\tab" or hold a soft hyphen: the
  // few that have one are settled once all words are found, as storing
  // their new forms may move the storage being scanned.
  std::vector<std::size_t>& backslashed = words.backslashed_;
  backslashed.clear();
  scan::forEachWord(words.storage_.data(), words.storage_.size(),
                    [&](std::size_t start, std::size_t end, bool backslash) {
                      if (backslash) backslashed.push_back(words.words_.size());
                      words.words_.push_back(
                          WordList::Word{start, end - start, WordList::NO_FORM, false, false});
                      words.totalLength_ += end - start;
                    });
  for (std::size_t i : backslashed) words.settle(i, styleTab);
  if (words.count() == 0) words.add("", styleTab);
  words.storage_.append(scan::SLACK, '\0');
}

WordList splitWords(std::string_view text, std::string_view styleTab) {
  WordList words;
  splitWords(words, text, styleTab);
  return words;
}

}  // namespace orvex
