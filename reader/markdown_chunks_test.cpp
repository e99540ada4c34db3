/*
 * Checks where markdownPieces() cuts and which line number a piece gets. shown() flattens the
 * pieces into one string, so a wrong cut, a lost byte or a wrong line fails the same comparison;
 * the minimum size has a test of its own.
 */
#include "reader/markdown_chunks.h"

#include <gtest/gtest.h>

#include <string>

namespace orvex {
namespace {

// The pieces as "line:text|" for each.
std::string shown(std::string_view text) {
  std::string out;
  // A minimum of one byte keeps size out of play, so the text alone decides the cuts.
  for (const MarkdownPiece& piece : markdownPieces(text, 1)) {
    out += std::to_string(piece.firstLine) + ":" + std::string(piece.text) + "|";
  }
  return out;
}

TEST(MarkdownPieces, CutOnlyWhereNothingGoesOn) {
  struct Row {
    const char* text;
    const char* expected;
  } rows[] = {
      {"", "1:|"},
      {"a\n\nb\n", "1:a\n\n|3:b\n|"},
      {"a\n\n# b\n", "1:a\n\n|3:# b\n|"},
      {"a\nb\n", "1:a\nb\n|"},                  // a paragraph goes on
      {"- a\n\n- b\n", "1:- a\n\n- b\n|"},      // a list goes on
      {"1. a\n\n2. b\n", "1:1. a\n\n2. b\n|"},  // so does an ordered one
      {"a\n\n  b\n", "1:a\n\n  b\n|"},          // indented
      {"```\n\nx\n```\n\ny\n", "1:```\n\nx\n```\n\n|6:y\n|"},
      {"~~~~\n\nx\n~~~\n\ny\n", "1:~~~~\n\nx\n~~~\n\ny\n|"},  // still open
      {"<!--\n\nx\n-->\n\ny\n", "1:<!--\n\nx\n-->\n\n|6:y\n|"},
      {"<!-- x -->\n\ny\n", "1:<!-- x -->\n\n|3:y\n|"},
      {"<script>\n\nx\n", "1:<script>\n\nx\n|"},
      {"[a]\n\nb\n\n[a]: /u\n", "1:[a]\n\nb\n\n[a]: /u\n|"},  // definitions
  };
  for (const Row& row : rows) EXPECT_EQ(shown(row.text), row.expected) << row.text;
}

TEST(MarkdownPieces, NoneShorterThanAsked) {
  std::string text = "a\n\nb\n\nc\n\nd\n";
  // At "b" the piece holds 3 bytes, under 5, so it goes on; at "c" it holds 6 and is cut. The rest
  // holds 3 at "d" and stays whole.
  auto pieces = markdownPieces(text, 5);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].text, "a\n\nb\n\n");
  EXPECT_EQ(pieces[1].firstLine, 5u);
}

}  // namespace
}  // namespace orvex
