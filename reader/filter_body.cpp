#include "reader/filter_body.h"

#include "layout/margins.h"
#include "reader/hyphen_join.h"
#include "toolkit/byte_scan.h"
#include "toolkit/strings.h"

namespace orvex {

namespace {

constexpr std::size_t NOT_KNOWN = static_cast<std::size_t>(-1);

// Whether `line` starts with `margin`; most lines differ from a margin at
// the first byte.
inline bool startsWith(std::string_view line, std::string_view margin) {
  return margin.empty() ||
         (!line.empty() && line[0] == margin[0] && line.starts_with(margin));
}

// `line` without the left margin `left` when it starts with it, and
// without its trailing blanks and then the right margin `right` (its
// trailing blanks, which the filter never writes, aside) when it ends so.
// `right` is without its trailing blanks already.
inline std::string_view withoutTrimmedMargins(std::string_view line,
                                              std::string_view left,
                                              std::string_view right) {
  if (startsWith(line, left)) line.remove_prefix(left.size());
  line = trimEndView(line);
  if (!right.empty() && !line.empty() && line.back() == right.back() &&
      line.ends_with(right))
    line = trimEndView(line.substr(0, line.size() - right.size()));
  return line;
}

std::string_view withoutMargins(std::string_view line, std::string_view left,
                                std::string_view right) {
  return withoutTrimmedMargins(line, left, trimEndView(right));
}

inline std::size_t indentOf(std::string_view line) {
  std::size_t n = 0;
  while (n < line.size() && isBlank(line[n])) ++n;
  return n;
}

std::string_view marginAt(const std::vector<std::string>& first, const std::string& other,
                          std::size_t index) {
  return index < first.size() ? std::string_view(first[index]) : std::string_view(other);
}

}  // namespace

void FilterBody::start(BlockKind kind, const TextBlockFormat* text,
                       const VerbBlockFormat* verb) {
  kind_ = kind;
  text_ = text;
  rule_ = text != nullptr ? text->widthRule : WidthRule::COLUMNS;
  verb_ = verb;
  count_ = 0;
  held_.clear();
  if (text != known_ || kind != knownKind_) {
    // A block starts on most lines of a text of short paragraphs, with the
    // settings of the block before.
    known_ = text;
    knownKind_ = kind;
    heldMost_ = kind == BlockKind::TEXT ? lastLinesWithMargins(*text) : 0;
    plainText_ = kind == BlockKind::TEXT && text->hyphenate == nullptr &&
                 text->left.empty() && text->right.empty() && text->leftin.empty() &&
                 text->rightin.empty() && heldMost_ == 0;
  }
  plainRest_ = false;
  runningRest_ = false;
  carried_.clear();
  firstIndent_ = restIndent_ = 0;
  // Only what the kind gathers was used.
  if (kind == BlockKind::TEXT) words_.clear();
  if (kind == BlockKind::LIST) items_.clear();
  if (kind == BlockKind::VERB) verbLines_.clear();
  itemLines_ = 0;
}

void FilterBody::textLine(std::string_view line, std::size_t index, std::size_t count) {
  std::string_view text = withoutMargins(line, leftMarginFor(*text_, index, count),
                                         rightMarginFor(*text_, index, count));
  std::size_t indent = indentOf(text);
  if (index == 0) firstIndent_ = indent;
  if (index == 1) restIndent_ = indent;
  addText(text.substr(indent));
}

void FilterBody::addText(std::string_view text) {
  if (text_->hyphenate == nullptr) {
    words_.add(text, 0, rule_);
    return;
  }
  std::string joined;
  if (!carried_.empty()) {
    // The word the two lines broke, whole again, between the rest of them.
    std::size_t last = carried_.find_last_of(" \t") + 1;  // 0 when none
    std::size_t first = 0;
    while (first < text.size() && !isBlank(text[first])) ++first;
    joined.assign(carried_, 0, last);
    joined.append(rejoinedWord(std::string_view(carried_).substr(last),
                               text.substr(0, first), *text_->hyphenate));
    joined.append(text.substr(first));
    carried_.clear();
    text = joined;
  }
  if (endsInBreakHyphen(text)) {
    carried_.assign(text);
    return;
  }
  if (!joined.empty()) {
    joined.append(scan::SLACK, '\0');
    text = std::string_view(joined.data(), joined.size() - scan::SLACK);
  }
  words_.add(text, 0, rule_);
}

void FilterBody::listLine(std::string_view line) {
  const TextBlockFormat& f = *text_;
  std::string_view itemMargin = marginAt(f.leftin, f.left, 0);
  std::string_view running = marginAt(f.leftin, f.left, itemLines_);
  bool continues = !items_.empty() && !running.empty() && startsWith(line, running) &&
                   !(startsWith(line, itemMargin) && itemMargin.size() > running.size());
  if (continues) {
    std::string_view text =
        trimView(withoutMargins(line, running, marginAt(f.rightin, f.right, itemLines_)));
    if (!text.empty()) items_.back().append(" ").append(text);
    ++itemLines_;
    return;
  }
  items_.emplace_back(
      trimView(withoutMargins(line, itemMargin, marginAt(f.rightin, f.right, 0))));
  itemLines_ = 1;
}

void FilterBody::addLine(std::string_view line) {
  std::size_t index = count_++;
  if (plainText_) {
    // One of the first two lines, as textLine() would take it with empty
    // margins: only its indent is noted.
    std::string_view text = trimView(line);
    (index == 0 ? firstIndent_ : restIndent_) =
        text.empty() ? 0 : static_cast<std::size_t>(text.data() - line.data());
    plainRest_ = index == 1;
    words_.add(text, 0, rule_);
    return;
  }
  if (kind_ == BlockKind::LIST) {
    listLine(line);
  } else if (kind_ == BlockKind::VERB) {
    gatherVerbLine(verbLines_, *verb_, withoutMargins(line, verb_->left, verb_->right));
  } else if (heldMost_ == 0) {
    textLine(line, index, NOT_KNOWN);
    const TextBlockFormat& f = *text_;
    runningRest_ = f.hyphenate == nullptr && count_ >= 2 && count_ >= f.leftin.size() &&
                   count_ >= f.rightin.size();
    runningRight_ = trimEndView(f.right);
  } else {
    held_.emplace_back(line).append(scan::SLACK, '\0');
    if (held_.size() > heldMost_) {
      const std::string& oldest = held_.front();
      textLine(std::string_view(oldest.data(), oldest.size() - scan::SLACK),
               index - heldMost_, NOT_KNOWN);
      held_.erase(held_.begin());
    }
  }
}

void FilterBody::runningLine(std::string_view line) {
  // As textLine() takes a line past the first two, the margins being the
  // running ones and the text unhyphenated.
  std::string_view text = withoutTrimmedMargins(line, text_->left, runningRight_);
  words_.add(text.substr(indentOf(text)), 0, rule_);
}

void FilterBody::finish(BlockRecord& record) {
  std::size_t index = count_ - held_.size();
  for (const std::string& line : held_) {
    textLine(std::string_view(line.data(), line.size() - scan::SLACK), index++, count_);
  }
  held_.clear();
  if (!carried_.empty()) {
    // The block's last line: its hyphen is its own.
    carried_.append(scan::SLACK, '\0');
    words_.add(std::string_view(carried_.data(), carried_.size() - scan::SLACK), 0,
               rule_);
    carried_.clear();
  }
  if (kind_ == BlockKind::TEXT) record.words = words_.words();
  if (kind_ == BlockKind::LIST) record.items = items_;
  if (kind_ == BlockKind::VERB) record.lines = verbLines_;
}

std::optional<std::pair<std::size_t, std::size_t>> FilterBody::hangingIndents() const {
  // A block of one line has no other lines: its indent is kept when it has
  // one, so that a hanging paragraph that became one line stays as it is.
  if (kind_ != BlockKind::TEXT || firstIndent_ == restIndent_) return {};
  if (text_->align != Alignment::LEFT && text_->align != Alignment::JUST) return {};
  return std::make_pair(firstIndent_, restIndent_);
}

}  // namespace orvex
