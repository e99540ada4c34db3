/*
 * Ties each Markdown element to the block that sets it, through one constant table indexed by the
 * enum's value. blockNameOf() takes the style's own setting first and falls back on the table;
 * noBlockForMarkdown() builds its message from the same rows, so the key it tells the user to set
 * is the key that is looked up.
 */
#include "reader/markdown_blocks.h"

#include <array>

namespace orvex {

namespace {

struct ElementInfo {
  std::string_view key;
  std::string_view name;
  std::string_view block;  // the default
};

// Rows stand in the order of MarkdownElement, since infoOf() indexes by its value; the array's
// size does not catch two swapped rows. The empty block in the rule row means there is no default.
constexpr std::array<ElementInfo, MARKDOWN_ELEMENTS> ELEMENTS = {{
    {"h1", "heading 1", "header_in"},
    {"h2", "heading 2", "section"},
    {"h3", "heading 3", "subsection"},
    {"h4", "heading 4", "subsection"},
    {"h5", "heading 5", "subsection"},
    {"h6", "heading 6", "subsection"},
    {"paragraph", "paragraph", "body"},
    {"list", "list", "list"},
    {"code", "code block", "code"},
    {"quote", "block quote", "note"},
    {"rule", "thematic break", ""},
    {"table", "table", "body"},
}};

const ElementInfo& infoOf(MarkdownElement element) {
  return ELEMENTS[static_cast<std::size_t>(element)];
}

}  // namespace

MarkdownElement headingElement(int level) {
  // Relies on H1 to H6 being the first six values: level 3 gives value 2, which is H3, and level 9
  // is taken as 6.
  if (level < 1) level = 1;
  if (level > 6) level = 6;
  return static_cast<MarkdownElement>(level - 1);
}

std::string_view keyOf(MarkdownElement element) { return infoOf(element).key; }

std::string_view nameOf(MarkdownElement element) { return infoOf(element).name; }

std::string blockNameOf(const ConfigGroup& style, MarkdownElement element) {
  std::string named = style.getString("markdown_" + std::string(keyOf(element)));
  return named.empty() ? std::string(infoOf(element).block) : named;
}

std::string noBlockForMarkdown(std::string_view style, std::string_view block,
                               MarkdownElement element) {
  std::string text = "ERROR: style ";
  text.append(style).append(" has no block ").append(block);
  text.append(" for Markdown ").append(nameOf(element));
  text.append("; name one with $ markdown_").append(keyOf(element));
  text.append(" = \"<block>\".\n");
  return text;
}

std::string tableTooWide(uint64_t line, std::size_t width) {
  return "WARNING: The table at line " + std::to_string(line) + " is " +
         std::to_string(width) + " columns wide; it is set at that width.\n";
}

}  // namespace orvex
