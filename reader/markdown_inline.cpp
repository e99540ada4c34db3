#include "reader/markdown_inline.h"

#include <cmark-gfm.h>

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

}  // namespace

void InlineText::append(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    if (isBlank(text[at])) {
      space_ = !text_.empty();
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < text.size() && !isBlank(text[end])) ++end;
    glue(text.substr(at, end - at));
    at = end;
  }
}

void InlineText::glue(std::string_view text) {
  if (text.empty()) return;
  if (space_) text_.push_back(' ');
  space_ = false;
  text_.append(text);
}

void InlineText::hardBreak() {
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

void InlineText::render(cmark_node* block) {
  struct OpenLink {
    std::size_t start;
    std::size_t slashes;
  };
  std::vector<OpenLink> links;
  cmark_iter* iter = cmark_iter_new(block);
  cmark_event_type event;
  while ((event = cmark_iter_next(iter)) != CMARK_EVENT_DONE) {
    cmark_node* node = cmark_iter_get_node(iter);
    if (node == block) continue;
    bool enter = event == CMARK_EVENT_ENTER;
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
          links.push_back({text_.size(), slashes_.size()});
        } else if (!links.empty()) {
          const char* url = cmark_node_get_url(node);
          link(links.back().start, links.back().slashes, url == nullptr ? "" : url);
          links.pop_back();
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
  cmark_iter_free(iter);
}

JoinedWords InlineText::words() {
  joined_.assign(text_.begin(), text_.end());
  joined_.resize(text_.size() + scan::SLACK, '\0');
  return JoinedWords{std::string_view(joined_.data(), text_.size()), slashes_};
}

void InlineText::clear() {
  text_.clear();
  slashes_.clear();
  space_ = false;
}

void InlineText::takeNotes() {
  noteBase_ += notes_.size();
  notes_.clear();
}

}  // namespace orvex
