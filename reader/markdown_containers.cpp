#include <cmark-gfm-core-extensions.h>

#include <algorithm>

#include "reader/markdown_reader.h"

namespace orvex {

// Before a block inside a quote or an item: the empty line between two of
// its blocks when it has them. Returns the item's task box for a paragraph,
// which puts it before its words; for any other block the box is a line of
// its own.
std::string MarkdownReader::beforeBlock(bool paragraph) {
  if (frames_.empty()) return {};
  Frame& frame = frames_.back();
  if (frame.type == Frame::Type::LIST) return {};
  if (frame.blocks++ > 0 && frame.separated) writeLines("");
  std::string task = std::move(frame.task);
  frame.task.clear();
  if (!task.empty() && !paragraph) {
    writeLines(task);
    task.clear();
  }
  return task;
}

void MarkdownReader::pushMargin(std::string first, std::string rest) {
  int32_t width = static_cast<int32_t>(
      std::max(displayWidth(first, rule_), displayWidth(rest, rule_)));
  margins_.push_back({std::move(first), std::move(rest)});
  marginWidths_.push_back(width);
  marginWidth_ += width;
}

// A quote's or a list's block around what it holds: its in lines now, its
// out lines kept for its end (both only when `framed`), its left margins
// (or an ordered list's numbers, `count` of them) before every line inside
// while they leave room, and the settings of its paragraphs.
void MarkdownReader::containerBlock(Frame& frame, const Mapped& mapped, int64_t count,
                                    bool framed) {
  const std::vector<std::string>* in = nullptr;
  int32_t blockWidth = 0;
  const TextBlockFormat* base = nullptr;
  if (*mapped.kind == BlockKind::VERB) {
    const VerbBlockFormat& format = verbOf(mapped);
    frame.first = frame.rest = format.left;
    in = &format.in;
    frame.out = format.out;
    blockWidth = format.width;
  } else {
    base = &baseOf(mapped);
    const TextBlockFormat& format = narrowed(*base, mapped.name, 0, false);
    frame.first = format.leftin.empty() ? format.left : format.leftin[0];
    frame.rest = format.left;
    in = &format.in;
    frame.out = format.out;
    blockWidth = format.width;
  }
  int32_t width = static_cast<int32_t>(
      std::max(displayWidth(frame.first, rule_), displayWidth(frame.rest, rule_)));
  if (frame.ordered) {
    // The blanks before the bullet, then the numbers, as wide as the widest.
    std::size_t blanks = 0;
    while (blanks < frame.first.size() && frame.first[blanks] == ' ') ++blanks;
    frame.first.resize(blanks);
    std::size_t widest =
        std::to_string(frame.number + std::max<int64_t>(count, 1) - 1).size();
    frame.hang = blanks + widest + 2;
    frame.rest.assign(frame.hang, ' ');
    width = static_cast<int32_t>(frame.hang);
  }
  if (!framed) frame.out.clear();
  for (const std::string& line : *in) {
    if (framed && !line.empty()) writeLines(line);
  }
  frame.margin = blockWidth - marginWidth_ - width >= LEAST_INNER;
  if (base != nullptr)
    frame.inner = &narrowed(*base, mapped.name, frame.margin ? width : 0, true);
}

void MarkdownReader::beginQuote(uint64_t line) {
  beforeBlock(false);
  Mapped* mapped = use(MarkdownElement::QUOTE, line);
  Frame frame;
  frame.type = Frame::Type::QUOTE;
  frame.separated = true;
  if (mapped != nullptr) {
    containerBlock(frame, *mapped, 0, true);
    if (frame.margin) pushMargin(frame.first, frame.rest);
  }
  frames_.push_back(std::move(frame));
}

void MarkdownReader::beginList(cmark_node* node, uint64_t line) {
  bool nested = !frames_.empty() && frames_.back().type == Frame::Type::ITEM;
  beforeBlock(false);
  Mapped* mapped = use(MarkdownElement::LIST, line);
  Frame frame;
  frame.type = Frame::Type::LIST;
  frame.ordered = cmark_node_get_list_type(node) == CMARK_ORDERED_LIST;
  frame.tight = cmark_node_get_list_tight(node) != 0;
  frame.number = cmark_node_get_list_start(node);
  if (mapped != nullptr) {
    int64_t count = 0;
    if (frame.ordered) {
      for (cmark_node* item = cmark_node_first_child(node); item != nullptr;
           item = cmark_node_next(item)) {
        ++count;
      }
    }
    // A list inside an item is part of the list around it: no in or out
    // lines of its own.
    containerBlock(frame, *mapped, count, !nested);
  }
  frames_.push_back(std::move(frame));
}

void MarkdownReader::beginItem(cmark_node* node) {
  Frame item;
  item.type = Frame::Type::ITEM;
  if (!frames_.empty() && frames_.back().type == Frame::Type::LIST) {
    Frame& list = frames_.back();
    if (list.items++ > 0 && !list.tight) writeLines("");
    item.separated = !list.tight;
    item.inner = list.inner;
    item.margin = list.margin;
    if (list.margin) {
      std::string first = list.first;
      if (list.ordered) {
        first.append(std::to_string(list.number++)).push_back('.');
        first.resize(std::max(first.size(), list.hang), ' ');
      }
      pushMargin(std::move(first), list.rest);
    }
  }
  if (typeIs(node, "tasklist")) {
    item.task = cmark_gfm_extensions_get_tasklist_item_checked(node) ? "[x]" : "[ ]";
  }
  frames_.push_back(std::move(item));
}

void MarkdownReader::end() {
  if (frames_.empty()) return;
  Frame frame = std::move(frames_.back());
  frames_.pop_back();
  // An item with nothing in it is its bullet (or its task box) alone.
  if (frame.type == Frame::Type::ITEM && frame.blocks == 0) writeLines(frame.task);
  if (frame.type != Frame::Type::LIST && frame.margin) {
    margins_.pop_back();
    marginWidth_ -= marginWidths_.back();
    marginWidths_.pop_back();
  }
  for (const std::string& out : frame.out) {
    if (!out.empty()) writeLines(out);
  }
}

}  // namespace orvex
