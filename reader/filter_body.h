// The body of one block of the filter's input, as the filter reads its own
// output back: each line's margin texts (the first lines', the last
// lines' and the running ones, on the left and on the right) are taken
// off, and what is left is gathered as the block's words, items or lines.
// A text paragraph's first-line and running indents are noted, so that a
// hanging paragraph keeps them, and in a hyphenated one a word broken at
// a line end is joined again; in a list, a line that starts with the
// running left margin continues the item before it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "layout/joined_words.h"
#include "layout/text_block_format.h"
#include "reader/block_record.h"
#include "reader/verb_block.h"
#include "toolkit/strings.h"

namespace orvex {

class FilterBody {
 public:
  // Starts an empty body of a block of `kind` with settings `text` (TEXT
  // and LIST) or `verb` (VERB), which stay valid until finish().
  void start(BlockKind kind, const TextBlockFormat* text, const VerbBlockFormat* verb);
  // One line of the body, its prefix already taken off; scan::SLACK
  // readable bytes follow it.
  void add(std::string_view line) {
    if (plainRest_) {
      // Most lines: nothing to take off, no indent to note.
      words_.add(trimView(line), 0, rule_);
      return;
    }
    if (runningRest_) {
      runningLine(line);
      return;
    }
    addLine(line);
  }
  // Puts what was gathered into `record` (its words, items or lines),
  // valid until the next start().
  void finish(BlockRecord& record);
  // The indents of a left or justified text block's first line and of its
  // second (0 for a block of one line), when they differ (known after
  // finish()).
  std::optional<std::pair<std::size_t, std::size_t>> hangingIndents() const;

 private:
  void addLine(std::string_view line);
  // A line of an unhyphenated text block past those with margins of their
  // own: only the running margins to take off.
  void runningLine(std::string_view line);
  void textLine(std::string_view line, std::size_t index, std::size_t count);
  void addText(std::string_view text);
  void listLine(std::string_view line);

  BlockKind kind_ = BlockKind::TEXT;
  const TextBlockFormat* text_ = nullptr;
  WidthRule rule_ = WidthRule::COLUMNS;  // how the block counts widths
  const VerbBlockFormat* verb_ = nullptr;
  // Lines added (in a text block, those before plainRest_ or runningRest_).
  std::size_t count_ = 0;
  // The last lines of a text block, whose margins depend on how many
  // lines follow; each with scan::SLACK bytes after it.
  std::vector<std::string> held_;
  std::size_t heldMost_ = 0;
  bool plainText_ = false;  // a text block whose margins are all empty, unhyphenated
  bool plainRest_ = false;  // a plain text block past its second line
  // An unhyphenated text block past its second line and the lines with
  // margins of their own, when no margins depend on the lines after.
  bool runningRest_ = false;
  std::string_view runningRight_;  // then the right margin, trailing blanks off
  // The settings start() last worked plainText_ and heldMost_ out for.
  const TextBlockFormat* known_ = nullptr;
  BlockKind knownKind_ = BlockKind::TEXT;
  std::size_t firstIndent_ = 0;
  std::size_t restIndent_ = 0;
  // A line that ends in a hyphen the layout may have broken a word at, in
  // a hyphenated block: held until the next line tells (reader/hyphen_join.h).
  std::string carried_;
  GatheredWords words_;
  std::vector<std::string> items_;
  std::size_t itemLines_ = 0;  // lines of the last item so far
  std::string verbLines_;
};

}  // namespace orvex
