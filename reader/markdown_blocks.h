// Which block of a style sets each Markdown element: heading 1 the
// `header_in` block, 2 `section`, 3 to 6 `subsection`, paragraphs `body`,
// lists `list`, code `code`, block quotes `note`, tables `body`; a style
// names another with `$ markdown_<key> = "<block>"` in its group. A
// thematic break has no block unless `markdown_rule` names one. And the
// messages about them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "config/store.h"

namespace orvex {

enum class MarkdownElement : uint8_t {
  H1,
  H2,
  H3,
  H4,
  H5,
  H6,
  PARAGRAPH,
  LIST,
  CODE,
  QUOTE,
  RULE,
  TABLE,
};
inline constexpr std::size_t MARKDOWN_ELEMENTS = 12;

// The heading element of a level from 1 to 6 (a level out of range is
// taken as the nearest).
MarkdownElement headingElement(int level);

// The key after "markdown_": "h1" .. "h6", "paragraph", "list", "code",
// "quote", "rule", "table".
std::string_view keyOf(MarkdownElement element);
// How messages name it: "heading 1" .. "heading 6", "paragraph", "list",
// "code block", "block quote", "thematic break", "table".
std::string_view nameOf(MarkdownElement element);

// The block name that sets `element` in `style`: its markdown_<key>
// setting when not empty, else the default; empty for a thematic break
// without one.
std::string blockNameOf(const ConfigGroup& style, MarkdownElement element);

// "ERROR: style <S> has no block <B> for Markdown <element>; name one with
// $ markdown_<key> = \"<block>\".\n"
std::string noBlockForMarkdown(std::string_view style, std::string_view block,
                               MarkdownElement element);
// "WARNING: The table at line <N> is <W> columns wide; it is set at that
// width.\n"
std::string tableTooWide(uint64_t line, std::size_t width);

}  // namespace orvex
