/*
 * Turns leaf blocks and tables of the parsed tree into output. Each handler calls beforeBlock()
 * first, then finds its block's settings, gathers text in the shared inline_ or lines_, and hands
 * a record to the sink; tables, link notes and plain rules go through writeLines() as finished
 * text instead. The handlers share margins_, where a container's first margin is used up by the
 * first line set and replaced by its running margin. Link notes collect in inline_ until
 * emitNotes() writes them after the block.
 */
#include <cmark-gfm-core-extensions.h>

#include <algorithm>

#include "reader/markdown_reader.h"
#include "reader/markdown_table.h"
#include "reader/verb_block.h"

namespace orvex {

// The block's inline text, as rendered ahead when it was.
void MarkdownReader::renderInline(cmark_node* block) {
  // Adds to what inline_ already holds, so callers clear it first; paragraph() puts a task box in
  // between.
  if (!parse_->takeRendered(block, inline_)) inline_.render(block);
}

// Frees the inline nodes under `block` (they are rendered) when they hold
// a large text; the walk goes on from the block itself.
void MarkdownReader::releaseLarge(cmark_node* block) {
  // Freeing a node also unlinks it, so the first child is a new one each time round. inline_ keeps
  // its own copy of the text and addresses.
  if (inline_.text().size() < LARGE_INLINES) return;
  while (cmark_node* child = cmark_node_first_child(block)) cmark_node_free(child);
}

void MarkdownReader::paragraph(cmark_node* node, uint64_t line) {
  std::string task = beforeBlock(true);
  const TextBlockFormat* inner = nullptr;
  const Mapped* mapped = nullptr;
  // Inside a quote or an item the container's settings replace the paragraph block. They are null
  // when the container's block is verbatim or was not found, and then the paragraph block is used.
  if (!frames_.empty() && frames_.back().inner != nullptr) {
    inner = frames_.back().inner;
  } else {
    mapped = use(MarkdownElement::PARAGRAPH, line);
    if (mapped == nullptr) return;
  }
  inline_.clear();
  if (!task.empty()) inline_.append(task + " ");
  renderInline(node);
  releaseLarge(node);
  // Only fills the parameter: mapped is null here only when inner is set, and emitWords() then
  // does not look at mapped.
  static const Mapped none;
  emitWords(mapped != nullptr ? *mapped : none, inner, line);
}

void MarkdownReader::heading(cmark_node* node, uint64_t line) {
  beforeBlock(false);
  Mapped* mapped = use(headingElement(cmark_node_get_heading_level(node)), line);
  if (mapped == nullptr) return;
  inline_.clear();
  renderInline(node);
  releaseLarge(node);
  emitWords(*mapped, nullptr, line);
}

void MarkdownReader::code(cmark_node* node, uint64_t line) {
  beforeBlock(false);
  Mapped* mapped = use(MarkdownElement::CODE, line);
  if (mapped == nullptr) return;
  std::string_view text = literalOf(node);
  // A block that is not verbatim sets the code as running words: append() turns its line ends and
  // runs of blanks into single spaces.
  if (*mapped->kind != BlockKind::VERB) {
    inline_.clear();
    inline_.append(text);
    emitWords(*mapped, nullptr, line);
    return;
  }
  const VerbBlockFormat& format = verbOf(*mapped);
  lines_.clear();
  // The last line end closes a line rather than starting another: "a\nb\n" gives the two lines "a"
  // and "b". Text that is empty after this gathers no line.
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  std::size_t at = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n', at);
    gatherVerbLine(lines_, format,
                   text.substr(at, end == std::string_view::npos ? end : end - at));
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  BlockRecord made = record(BlockKind::VERB, line);
  made.verb = &format;
  made.lines = lines_;
  sink_.block(made);
  // The record has used the bullet or number, so what follows in the same item gets the running
  // margin.
  for (ContainerMargin& margin : margins_) margin.first = margin.rest;
}

void MarkdownReader::thematicBreak(uint64_t line) {
  beforeBlock(false);
  // Without a named block the break is one empty line, still behind the margins of its containers.
  if (blockNameOf(style_, MarkdownElement::RULE).empty()) {
    writeLines("");
    return;
  }
  Mapped* mapped = use(MarkdownElement::RULE, line);
  if (mapped == nullptr) return;
  inline_.clear();
  emitWords(*mapped, nullptr, line);
}

void MarkdownReader::table(cmark_node* node, uint64_t line) {
  beforeBlock(false);
  Mapped* mapped = use(MarkdownElement::TABLE, line);
  if (mapped == nullptr) return;
  std::string left;
  int64_t width = 0;
  if (*mapped->kind == BlockKind::VERB) {
    const VerbBlockFormat& format = verbOf(*mapped);
    left = format.left;
    width = int64_t{format.width} -
            static_cast<int64_t>(displayWidth(format.left, rule_)) -
            static_cast<int64_t>(displayWidth(format.right, rule_));
  } else {
    const TextBlockFormat& format = textOf(*mapped);
    left = format.left;
    width = int64_t{format.width} -
            static_cast<int64_t>(displayWidth(format.left, rule_)) -
            static_cast<int64_t>(displayWidth(format.right, rule_));
  }
  MarkdownTable model;
  uint16_t columns = cmark_gfm_extensions_get_table_columns(node);
  const uint8_t* aligns = cmark_gfm_extensions_get_table_alignments(node);
  for (uint16_t c = 0; c < columns; ++c) {
    uint8_t a = aligns != nullptr ? aligns[c] : 0;
    model.align.push_back(a == 'r'   ? CellAlign::RIGHT
                          : a == 'c' ? CellAlign::CENTER
                                     : CellAlign::LEFT);
  }
  // A cell must stay on one line, so a hard break in it becomes a space instead of the "\line"
  // command. The flag is set back after the rows for the blocks that follow.
  inline_.hardBreaks = false;
  for (cmark_node* row = cmark_node_first_child(node); row != nullptr;
       row = cmark_node_next(row)) {
    auto& cells = model.rows.emplace_back();
    for (cmark_node* cell = cmark_node_first_child(row); cell != nullptr;
         cell = cmark_node_next(cell)) {
      inline_.clear();
      renderInline(cell);
      cells.emplace_back(inline_.text());
    }
  }
  inline_.hardBreaks = true;
  // Signed arithmetic lets deep nesting push the room below zero before it is raised to 1. A block
  // 80 wide with a left margin of 4 and containers taking 6 leaves the table 70.
  TableLines laid = layOutTable(
      model, static_cast<std::size_t>(std::max<int64_t>(width - marginWidth_, 1)), rule_);
  if (!laid.fits) {
    sink_.report(
        warningAt(line, tableTooWide(line, laid.width + displayWidth(left, rule_))));
  }
  std::string text;
  std::string_view lines = laid.lines;
  // Each pass consumes up to and including a '\n', so the laid out text has to end with one for
  // the loop to finish.
  while (!lines.empty()) {
    std::size_t end = lines.find('\n');
    text.append(left).append(lines.substr(0, end + 1));
    lines.remove_prefix(end + 1);
  }
  writeLines(text);
  // clear() between cells keeps the notes, so the links of the whole table are listed together
  // below it.
  emitNotes();
}

void MarkdownReader::emitWords(const Mapped& mapped, const TextBlockFormat* inner,
                               uint64_t line) {
  if (inner == nullptr && *mapped.kind == BlockKind::VERB) {
    const VerbBlockFormat& format = verbOf(mapped);
    lines_.clear();
    std::string_view text = inline_.text();
    // A hard break ends a line of the verbatim block.
    std::size_t at = 0;
    while (true) {
      std::size_t cut = text.find(" \\line", at);
      std::size_t end = cut == std::string_view::npos ? text.size() : cut;
      gatherVerbLine(lines_, format, text.substr(at, end - at));
      if (cut == std::string_view::npos) break;
      // Skips the six characters of " \line" and the space after them: in "a \line b" the cut is
      // at 1 and the next line starts at 8, at "b". A break at the very end has no such space, and
      // min() keeps the start within the text, giving an empty last line.
      at = std::min(text.size(), cut + 7);
    }
    BlockRecord made = record(BlockKind::VERB, line);
    made.verb = &format;
    made.lines = lines_;
    sink_.block(made);
  } else {
    BlockRecord made = record(BlockKind::TEXT, line);
    made.text = inner != nullptr ? inner : &textOf(mapped);
    made.words = inline_.words();
    sink_.block(made);
  }
  for (ContainerMargin& margin : margins_) margin.first = margin.rest;
  emitNotes();
}

void MarkdownReader::emitNotes() {
  if (inline_.notes().empty()) return;
  std::string text;
  std::size_t number = inline_.firstNote();
  for (const std::string& url : inline_.notes()) {
    text.append("[").append(std::to_string(number++)).append("] ").append(url);
    text.push_back('\n');
  }
  // Clears the notes and moves the base on, so it has to follow the loop. After notes [1] and [2],
  // the next block's first is [3].
  inline_.takeNotes();
  writeLines(text);
}

void MarkdownReader::writeLines(std::string_view text) {
  // Drops one line end, so "a" and "a\n" write the same; an empty text still writes one line,
  // which is how callers ask for a separator.
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  std::string out;
  std::size_t at = 0;
  while (true) {
    std::size_t end = text.find('\n', at);
    std::string_view line =
        text.substr(at, end == std::string_view::npos ? end : end - at);
    std::size_t start = out.size();
    // Outermost container first. Each margin gives its first form once, so in a text of several
    // lines only the first carries the bullet.
    for (ContainerMargin& margin : margins_) {
      out.append(margin.first);
      margin.first = margin.rest;
    }
    out.append(line);
    // Stops at this line's start, so earlier lines stay as they are. An empty item with margin "
    // - " is written as "  -".
    while (out.size() > start && (out.back() == ' ' || out.back() == '\t'))
      out.pop_back();
    out.push_back('\n');
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  sink_.write(out);
}

}  // namespace orvex
