#include "reader/markdown_parse.h"

#include <cmark-gfm-core-extensions.h>
#include <cmark-gfm.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace orvex {
namespace {

// Appends to `texts` the inline text of every paragraph, heading and
// table cell of `document`, in order: `render(node, text)` renders it into
// `text`, whose hard breaks are set for all but cells.
template <typename Render>
void appendBlockTexts(cmark_node* document, Render render,
                      std::vector<std::string>& texts) {
  cmark_iter* iter = cmark_iter_new(document);
  cmark_event_type event;
  while ((event = cmark_iter_next(iter)) != CMARK_EVENT_DONE) {
    cmark_node* node = cmark_iter_get_node(iter);
    cmark_node_type type = cmark_node_get_type(node);
    bool cell = std::string_view(cmark_node_get_type_string(node)) == "table_cell";
    if (event != CMARK_EVENT_ENTER ||
        (type != CMARK_NODE_PARAGRAPH && type != CMARK_NODE_HEADING && !cell)) {
      continue;
    }
    InlineText text;
    text.hardBreaks = !cell;
    render(node, text);
    texts.emplace_back(text.text());
    cmark_iter_reset(iter, node, CMARK_EVENT_EXIT);
  }
  cmark_iter_free(iter);
}

// Every block's (and table cell's) inline text as the reader gets it: rendered ahead when
// it was, else rendered now.
std::vector<std::string> blockTexts(ParsedPieces& pieces) {
  std::vector<std::string> texts;
  while (pieces.more()) {
    MarkdownParse& parse = pieces.take();
    appendBlockTexts(
        parse.document(),
        [&parse](cmark_node* node, InlineText& text) {
          if (!parse.takeRendered(node, text)) text.render(node);
        },
        texts);
  }
  return texts;
}

// Pieces parsed ahead on a thread, their inline text rendered on another,
// give the reader what parsing and rendering each in turn gives.
TEST(ParsedPieces, AheadAndInTurnGiveTheSame) {
  std::string markdown;
  for (int k = 0; k < 400; ++k) {
    markdown += "# Heading " + std::to_string(k) + "\n\n";
    markdown +=
        "Some *emphasis*, **strong**, ~~struck~~ and `code`, a\n"
        "[link](https://example.org/" +
        std::to_string(k) + ") and <https://example.org>  \nafter a hard break.\n\n";
    markdown += "> quoted text\n> - [x] a task\n\n| a | b |\n|---|---|\n| c | d |\n\n";
  }
  std::vector<MarkdownPiece> pieces = markdownPieces(markdown, 256);
  ASSERT_GT(pieces.size(), std::size_t{50});
  ParsedPieces inTurn(pieces, false, true);
  std::vector<std::string> expected = blockTexts(inTurn);
  ASSERT_EQ(expected.size(), std::size_t{400 * 8});
  EXPECT_EQ(
      expected[1],
      "Some *emphasis*, **strong**, ~~struck~~ and `code`, a link "
      "<https://example.org/0> and <https://example.org> \\line after a hard break.");
  for (bool render : {false, true}) {
    ParsedPieces ahead(pieces, true, render);
    EXPECT_EQ(blockTexts(ahead), expected) << "render " << render;
  }
}

// The inline text of every block of `text` parsed with all four
// extensions, the autolink one included.
std::vector<std::string> withEveryExtension(const std::string& text) {
  cmark_gfm_core_extensions_ensure_registered();
  cmark_parser* parser = cmark_parser_new(CMARK_OPT_DEFAULT);
  for (const char* name : {"table", "strikethrough", "autolink", "tasklist"}) {
    cmark_parser_attach_syntax_extension(parser, cmark_find_syntax_extension(name));
  }
  cmark_parser_feed(parser, text.data(), text.size());
  cmark_node* document = cmark_parser_finish(parser);
  std::vector<std::string> texts;
  appendBlockTexts(
      document, [](cmark_node* node, InlineText& text) { text.render(node); }, texts);
  cmark_node_free(document);
  cmark_parser_free(parser);
  return texts;
}

// A text with nothing the autolink extension could take for an address is
// parsed without it: it gives what the extension would have given, with
// "w" and ":" next to every kind of inline; and each kind of address still
// finds the extension there.
TEST(ParsedPieces, WithoutAddressesAsWithTheAutolinkExtension) {
  const std::string rows[] = {
      "w",
      "ww  \nw",
      "*w*w **w**w ~~w~~w",
      "`w`w w`w`",
      "w:x a:b http:x ftp:/x",
      "www ww. w.w",
      "[w](u) w[w]w ![w](i)",
      "w&amp;w &#119; \\w \\:",
      "w  \nx w\\\nx",
      "<w> <w:x> <b>w</b>",
      "_w_ __w__ w_w_",
      "# w:\n\nw  ",
      "| w | x: |\n|---|---|\n| w:w | *w* |",
      "- [ ] w\n- [x] :w",
      "a\tw:\t:",
      "at https://example.org.",
      "at www.example.org.",
      "to a@example.org.",
  };
  for (const std::string& text : rows) {
    ParsedPieces pieces({{text, 1}}, false, false);
    EXPECT_EQ(blockTexts(pieces), withEveryExtension(text)) << text;
  }
}

// A reader that stops early leaves the threads to stop with it.
TEST(ParsedPieces, StopsWithPiecesLeft) {
  std::string markdown;
  for (int k = 0; k < 100; ++k) markdown += "paragraph " + std::to_string(k) + "\n\n";
  ParsedPieces pieces(markdownPieces(markdown, 16), true, true);
  ASSERT_TRUE(pieces.more());
  EXPECT_NE(cmark_node_first_child(pieces.take().document()), nullptr);
}

}  // namespace
}  // namespace orvex
