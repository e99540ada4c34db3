#include "reader/markdown_inline.h"

#include <cmark-gfm.h>

#include <cstdint>
#include <cstring>

#include "toolkit/byte_scan.h"

namespace orvex {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool typeIs(cmark_node* node, const char* name) {
  return std::strcmp(cmark_node_get_type_string(node), name) == 0;
}

std::string_view literalOf(cmark_node* node) {
  const char* literal = cmark_node_get_literal(node);
  return literal == nullptr ? std::string_view() : std::string_view(literal);
}

// Whether the run of words that goes on at `at` stops there: at a blank
// that is not one space before a word.
bool endsRun(std::string_view text, std::size_t at) {
  char c = text[at];
  return isBlank(c) && (c != ' ' || at + 1 == text.size() || isBlank(text[at + 1]));
}

// Where the run of words from `at` (not a blank) ends: the first place from
// `at` on where endsRun(), or the text's size. Eight bytes at a time: they
// are looked at one by one only from the first byte that may end the run
// (a blank or a control character other than a space before a word, or a
// space as the last of the eight).
std::size_t runEnd(std::string_view text, std::size_t at) {
  const char* p = text.data();
  while (at + 8 <= text.size()) {
    uint64_t v = scan::load(p + at);
    // Bytes below 0x21, exactly: no carry crosses a byte.
    uint64_t low = ~(((v & scan::LOWS) + scan::ONES * (0x80 - 0x21)) | v) & scan::HIGHS;
    uint64_t space = scan::equalBytes(v, ' ');
    uint64_t stop = (low & ~space) | (space & (low >> 8)) | (space & (scan::HIGHS << 56));
    if (stop == 0) {
      at += 8;
      continue;
    }
    at += scan::firstByte(stop);
    if (endsRun(text, at)) return at;
    ++at;
  }
  while (at < text.size() && !endsRun(text, at)) ++at;
  return at;
}

// Inline nodes that hold no others: entered only, never left.
bool isLeaf(cmark_node_type type) {
  return type == CMARK_NODE_TEXT || type == CMARK_NODE_HTML_INLINE ||
         type == CMARK_NODE_SOFTBREAK || type == CMARK_NODE_LINEBREAK ||
         type == CMARK_NODE_CODE;
}

}  // namespace

void InlineText::append(std::string_view text) {
  unseal();
  std::size_t at = 0;
  while (at < text.size()) {
    if (isBlank(text[at])) {
      space_ = !text_.empty();
      ++at;
      continue;
    }
    // Words with one space between them are written as they stand.
    std::size_t end = runEnd(text, at);
    glue(text.substr(at, end - at));
    at = end;
  }
}

void InlineText::glue(std::string_view text) {
  unseal();
  if (text.empty()) return;
  if (space_) text_.push_back(' ');
  space_ = false;
  text_.append(text);
}

void InlineText::appendRendered(RenderedInline&& rendered) {
  unseal();
  if (rendered.text.empty()) return;
  if (text_.empty()) {
    text_ = std::move(rendered.text);
    slashes_ = std::move(rendered.slashes);
  } else {
    if (space_) text_.push_back(' ');
    std::size_t base = text_.size();
    text_.append(rendered.text);
    for (std::size_t slash : rendered.slashes) slashes_.push_back(base + slash);
  }
  space_ = rendered.space;
}

RenderedInline InlineText::take(cmark_node* block) {
  unseal();
  RenderedInline rendered{block, std::move(text_), std::move(slashes_), space_};
  clear();
  return rendered;
}

void InlineText::hardBreak() {
  unseal();
  if (!hardBreaks) {
    space_ = !text_.empty();
    return;
  }
  space_ = !text_.empty();
  glue("\\");
  slashes_.push_back(text_.size() - 1);
  text_.append("line");
  space_ = true;
}

void InlineText::link(std::size_t start, std::size_t slashes, std::string_view url) {
  unseal();
  if (url.empty()) return;
  std::string_view shown = std::string_view(text_).substr(start);
  if (!shown.empty() && shown[0] == ' ') shown.remove_prefix(1);
  bool self = shown == url || (url.starts_with("mailto:") && shown == url.substr(7));
  if (self) {
    // An address shown as itself is written once, as <url>.
    text_.resize(start);
    slashes_.resize(slashes);
    space_ = !text_.empty();
    glue("<");
    text_.append(url);
    text_.push_back('>');
    return;
  }
  space_ = !text_.empty();
  if (linkNotes) {
    notes_.emplace_back(url);
    glue("[" + std::to_string(noteBase_ + notes_.size()) + "]");
  } else {
    glue("<");
    text_.append(url);
    text_.push_back('>');
  }
}

void InlineText::visit(cmark_node* node, bool enter) {
  switch (cmark_node_get_type(node)) {
    case CMARK_NODE_TEXT:
    case CMARK_NODE_HTML_INLINE: append(literalOf(node)); break;
    case CMARK_NODE_SOFTBREAK: space_ = !text_.empty(); break;
    case CMARK_NODE_LINEBREAK: hardBreak(); break;
    case CMARK_NODE_CODE: {
      // One word where the code has no blank, so never hyphenated apart
      // from its neighbours' spaces.
      std::string code = "`";
      code.append(literalOf(node)).push_back('`');
      append(code);
      break;
    }
    case CMARK_NODE_EMPH: glue("*"); break;
    case CMARK_NODE_STRONG: glue("**"); break;
    case CMARK_NODE_LINK:
      if (enter) {
        links_.push_back({text_.size(), slashes_.size()});
      } else if (!links_.empty()) {
        const char* url = cmark_node_get_url(node);
        link(links_.back().start, links_.back().slashes, url == nullptr ? "" : url);
        links_.pop_back();
      }
      break;
    case CMARK_NODE_IMAGE:
      glue(enter ? "[image:" : "]");
      if (enter) space_ = true;
      break;
    default:
      if (typeIs(node, "strikethrough")) glue("~~");
      break;
  }
}

void InlineText::render(cmark_node* block) {
  unseal();
  links_.clear();
  // In document order, each node that holds others entered and left, by
  // the tree's links: no iterator to make for every block.
  cmark_node* node = cmark_node_first_child(block);
  while (node != nullptr) {
    visit(node, true);
    if (!isLeaf(cmark_node_get_type(node))) {
      cmark_node* child = cmark_node_first_child(node);
      if (child != nullptr) {
        node = child;
        continue;
      }
      visit(node, false);
    }
    while (cmark_node_next(node) == nullptr) {
      node = cmark_node_parent(node);
      if (node == block || node == nullptr) return;
      visit(node, false);
    }
    node = cmark_node_next(node);
  }
}

JoinedWords InlineText::words() {
  // The slack is put after the text in place and taken off again before
  // the text changes, rather than copying the text.
  if (!sealed_) text_.append(scan::SLACK, '\0');
  sealed_ = true;
  return JoinedWords{std::string_view(text_.data(), text_.size() - scan::SLACK),
                     slashes_};
}

std::string_view InlineText::text() const {
  std::string_view text = text_;
  if (sealed_) text.remove_suffix(scan::SLACK);
  return text;
}

void InlineText::unseal() {
  if (sealed_) text_.resize(text_.size() - scan::SLACK);
  sealed_ = false;
}

void InlineText::clear() {
  text_.clear();
  slashes_.clear();
  space_ = false;
  sealed_ = false;
}

void InlineText::takeNotes() {
  noteBase_ += notes_.size();
  notes_.clear();
}

}  // namespace orvex
