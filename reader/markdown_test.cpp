/*
 * Converts small Markdown texts with the styles in INI and compares both the text set and the
 * messages printed, since a wrong or missing warning is as much a failure as a wrong line. Most
 * cases go through Converted, which runs one conversion in a fresh configuration and keeps its
 * result and console. The last two tests call readMarkdown themselves, to name an output file and
 * to choose the number of planners. Blocks are 20 or 30 columns wide so that wrapping shows in
 * short texts.
 */
#include "reader/markdown.h"

#include <gtest/gtest.h>

#include "config/loader.h"
#include "tests/support/test_console.h"

namespace orvex {
namespace {

// Small blocks, ragged right, so that each case shows its lines plainly.
const char* INI =
    "$ version = 1\n"
    "{S\n$ tab = \"  \"\n"
    "{header_in\n$ type = text\n% width = 20\n$() out = \\rep{=}\n}\n"
    "{section\n$ type = text\n% width = 20\n$() out = \\rep{-}\n}\n"
    "{subsection\n$ type = text\n% width = 20\n$ left = \"  \"\n}\n"
    "{body\n$ type = text\n% width = 20\n$() out = \" \"\n}\n"
    "{list\n$ type = list\n% width = 20\n$() leftin = \"* \"\n$ left = \"  \"\n"
    "$() out = \"~\"\n}\n"
    "{code\n$ type = verb\n$ escape = code\n$ left = \"| \"\n$ tab = \"  \"\n"
    "% width = 20\n$() in = +\\rep{-}\n}\n"
    "{note\n$ type = text\n% width = 20\n$ left = \"> \"\n$() in = \\rep{^}\n}\n"
    "{line\n$ type = text\n% width = 20\n$() in = \\rep{*}\n}\n"
    "}\n"
    // Links as notes, thematic breaks as a block, headings 1 as sections.
    "{N\n$ tab = \"  \"\n$ markdown_links = notes\n$ markdown_rule = line\n"
    "$ markdown_h1 = section\n"
    "{section\n$ type = text\n% width = 20\n$() out = \\rep{-}\n}\n"
    "{body\n$ type = text\n% width = 20\n}\n"
    "{line\n$ type = text\n% width = 20\n$() in = \\rep{*}\n}\n"
    "}\n"
    // No code, quote or table block; its body is named otherwise.
    "{B\n$ tab = \" \"\n$ markdown_paragraph = text\n"
    "{text\n$ type = text\n% width = 20\n}\n"
    "{body\n$ type = text\n% width = 20\n$ left = \"  \"\n}\n"
    "}\n"
    "{E\n$ tab = \" \"\n{body\n$ type = none\n}\n}\n"
    // Paragraphs with optimal fill, which worker threads lay out ahead.
    "{O\n$ tab = \"  \"\n"
    "{body\n$ type = text\n% width = 30\n$ align = just\n$ fill = optimal\n}\n"
    "{note\n$ type = text\n% width = 30\n$ fill = optimal\n$ left = \"> \"\n}\n"
    "}\n";

// One conversion, done by the constructor. The store and layout are gone when it returns; the
// cases look only at the result and the messages kept here.
struct Converted {
  TestConsole messages;
  MarkdownResult result;

  explicit Converted(std::string_view markdown, std::string_view style = "S") {
    ConfigStore store;
    loadConfigText(store, INI);
    LayoutState layout;
    messages.console.pauses = false;
    // The transcript test leaves out the last argument and expects loading lines; with false here,
    // the cases can expect no messages at all from a clean conversion.
    result =
        readMarkdown(store, style, layout, messages.console, markdown, "", {}, false);
  }
};

// Trailing blanks of each line off, for the cases' readability.
std::string trimmed(const std::string& text) {
  // A last line without a line feed gains one here, so the cases cannot tell whether the text
  // ended with it. Empty text stays empty.
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
    at = end + 1;
  }
  return out;
}

// Style S gives most blocks a mark of their own, so the expected text shows which block set each
// line: "=" under a heading 1, "~" after a list, "| " before code, "> " before a quote. The first
// case fills its line exactly, seven words of 2 and six blanks making 20, so "hh" wraps. A nested
// list prints no "~" of its own; only the outermost one does.
TEST(Markdown, EachElementToItsBlock) {
  struct Row {
    const char* markdown;
    const char* expected;
  } rows[] = {
      {"aa bb cc dd ee ff gg hh\nii\n", "aa bb cc dd ee ff gg\nhh ii\n\n"},
      {"*a* **b** ~~c~~ `d  e` _f_\n", "*a* **b** ~~c~~ `d\ne` *f*\n\n"},
      // Never markup: backslashes and braces are characters.
      {"a \\tab x\\-y \\line {b} \\\\ \\spechar\n",
       "a \\tab x-y \\line {b}\n\\ \\spechar\n\n"},
      {"one  \ntwo\\\nthree\n", "one\ntwo\nthree\n\n"},
      {"[x](http://u) <http://v> <a@b.c>\n",
       "x <http://u>\n<http://v>\n<mailto:a@b.c>\n\n"},
      {"![the alt](p.png) &amp; &copy; &#65;\n", "[image: the alt] & ©\nA\n\n"},
      {"a <b>c</b>\n", "a <b>c</b>\n\n"},
      {"# Title\n## Part\n### Sub\n###### Six\n",
       "Title\n====================\nPart\n--------------------\n  Sub\n  Six\n"},
      {"- a\n- b\n", "* a\n* b\n~\n"},
      {"9. a\n10. b\n", "9.  a\n10. b\n~\n"},
      {"- [ ] a\n- [x] b\n", "* [ ] a\n* [x] b\n~\n"},
      {"- a\n  - b\n    - c\n- d\n", "* a\n  * b\n    * c\n* d\n~\n"},
      {"- a\n\n- b\n\n  c\n", "* a\n\n* b\n\n  c\n~\n"},
      {"- \n- x\n", "*\n* x\n~\n"},
      {"- ```\n  code\n  ```\n", "* +-----------------\n  | code\n~\n"},
      {"> a b\n>\n> c\n", "^^^^^^^^^^^^^^^^^^^^\n> a b\n>\n> c\n"},
      {"> - a\n> - b\n", "^^^^^^^^^^^^^^^^^^^^\n> * a\n> * b\n> ~\n"},
      {"```\n\tx\n  y\n```\n", "+-------------------\n|   x\n|   y\n"},
      {"    indented\n", "+-------------------\n| indented\n"},
      {"```\nunclosed\n", "+-------------------\n| unclosed\n"},
      {"<div>\n  raw\n</div>\n", "<div>\n  raw\n</div>\n"},
      {"a\n\n---\n\nb\n", "a\n\n\nb\n\n"},
      {"| a | bb |\n|--:|:--:|\n| ccc | d |\n", "  a  bb\n---  --\nccc  d\n"},
      {"| a |\n|---|\n| x `y` **z** |\n", "a\n-----------\nx `y` **z**\n"},
  };
  for (const Row& row : rows) {
    // A new conversion for each row, so that no block loaded or message printed by one case
    // reaches the next.
    Converted c(row.markdown);
    EXPECT_TRUE(c.result.ok) << row.markdown;
    EXPECT_EQ(trimmed(c.result.text), row.expected) << row.markdown;
    EXPECT_EQ(c.messages.text(), "") << row.markdown;
  }
}

// Note numbers run on through the document and are not shared: the same address in a later
// paragraph gets 3, not 1 again. Each paragraph's notes follow it directly. The thematic break
// draws the block line's stars, where style S leaves an empty line, and heading 1 gets the dashes
// of section.
TEST(Markdown, StyleSettingsNameOtherBlocksAndNotes) {
  struct Row {
    const char* markdown;
    const char* expected;
  } rows[] = {
      {"[x](http://u) and [y](http://w)\n\n[z](http://u)\n",
       "x [1] and y [2]\n[1] http://u\n[2] http://w\nz [3]\n[3] http://u\n"},
      {"a\n\n***\n", "a\n********************\n"},
      {"# Top\n", "Top\n--------------------\n"},
  };
  for (const Row& row : rows) {
    Converted c(row.markdown, "N");
    EXPECT_TRUE(c.result.ok) << row.markdown;
    EXPECT_EQ(trimmed(c.result.text), row.expected) << row.markdown;
    EXPECT_EQ(c.messages.text(), "") << row.markdown;
  }
}

TEST(Markdown, TableWrapsItsCellsOrWarns) {
  // The second cell is 34 columns wide, but beside "name" and the gap only 14 of the 20 are left.
  // Wrapping alone prints no warning.
  Converted wraps(
      "| name | what |\n|---|---|\n| x | a long cell that has to be wrapped |\n");
  EXPECT_EQ(trimmed(wraps.result.text),
            "name  what\n"
            "----  --------------\n"
            "x     a long cell\n"
            "      that has to be\n"
            "      wrapped\n");
  EXPECT_EQ(wraps.messages.text(), "");
  // Both longest words take 11 columns, and 11 + 2 + 11 = 24 is more than 20, so no narrowing
  // helps. The line in the warning is the header row's in the Markdown text, counted from 1.
  Converted wide("text\n\n| abcdefghijk | lmnopqrstuv |\n|---|---|\n");
  EXPECT_EQ(trimmed(wide.result.text),
            "text\n\nabcdefghijk  lmnopqrstuv\n-----------  -----------\n");
  EXPECT_EQ(
      wide.messages.text(),
      "WARNING: The table at line 3 is 24 columns wide; it is set at that width.\n");
}

// The left margin of body, two blanks, shows where it stands in: on x, q and y but not on the
// paragraph, which has its own block named by the style. The second code block falls back without
// a second error, and the result is still ok.
TEST(Markdown, MissingBlocksAreNamedOnceAndBodyStandsIn) {
  Converted c("a\n\n```\nx\n```\n\n> q\n\n```\ny\n```\n", "B");
  EXPECT_TRUE(c.result.ok);
  EXPECT_EQ(trimmed(c.result.text), "a\n  x\n  q\n  y\n");
  EXPECT_EQ(c.messages.text(),
            "ERROR: style B has no block code for Markdown code block; name one with "
            "$ markdown_code = \"<block>\".\n"
            "ERROR: style B has no block note for Markdown block quote; name one with "
            "$ markdown_quote = \"<block>\".\n");
}

TEST(Markdown, NoBodyOrNoStyleSetsNothing) {
  // The heading's block is missing and body, tried next, has type none, so both are reported for
  // heading 1. The paragraph after it adds no error, and no text is given back.
  Converted noBody("# a\n\ntext\n", "E");
  EXPECT_FALSE(noBody.result.ok);
  EXPECT_EQ(noBody.result.text, "");
  EXPECT_EQ(noBody.messages.text(),
            "ERROR: style E has no block header_in for Markdown heading 1; name one with "
            "$ markdown_h1 = \"<block>\".\n"
            "ERROR: style E has no block body for Markdown heading 1; name one with "
            "$ markdown_h1 = \"<block>\".\n");
  Converted noStyle("text\n", "NONE");
  EXPECT_FALSE(noStyle.result.ok);
  EXPECT_EQ(noStyle.messages.text(), styleNotFound("NONE"));
}

// Each block is announced once, in the order the document first needs it, after the style and the
// output file.
TEST(Markdown, TranscriptOfTheDocumentItStandsFor) {
  ConfigStore store;
  loadConfigText(store, INI);
  LayoutState layout;
  TestConsole messages;
  MarkdownResult result = readMarkdown(store, "S", layout, messages.console,
                                       "# T\n\npara\n\n- a\n- b\n\n> q\n", "out.txt");
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(messages.text(),
            "Loading style S\nOutput file : out.txt\nLoading format block header_in\n"
            "Loading format block body\nLoading format block list\n"
            "Loading format block note\n");
}

// Paragraphs with optimal fill are laid out ahead on worker threads; those
// still queued when the text is read refer to the reader's settings, which
// must outlive them. With workers the text is also parsed ahead. The output
// and the messages are those of laying every block out in turn.
TEST(Markdown, WorkersGiveTheOutputAndMessagesOfLayingOutInTurn) {
  // The numbers make every paragraph different, so one lost, repeated or out of order shows in the
  // comparison. The quotes and the paragraphs with a word of 32 columns, too long for the 30 of
  // body, come at uneven distances among them.
  std::string markdown;
  for (int k = 0; k < 13000; ++k) {
    markdown += "Paragraph " + std::to_string(k) +
                " of words that fill lines and then wrap again to even them out, "
                "word " +
                std::to_string(7 * k) + ".\n\n";
    if (k % 500 == 250) markdown += "> quoted words, laid out at once\n\n";
    if (k % 700 == 100) markdown += "a wordfartoolongforthecolumnsithas\n\n";
  }
  // Several batches of blocks, and many pieces: the pieces after the first
  // are parsed and rendered ahead.
  ASSERT_GT(markdown.size(), std::size_t{1} << 20);
  // Each run has its own store, layout and console, so the second cannot profit from settings the
  // first loaded. Text and messages come back as a pair, and one comparison covers both.
  auto convert = [&markdown](unsigned planners) {
    ConfigStore store;
    loadConfigText(store, INI);
    LayoutState layout;
    TestConsole messages;
    messages.console.pauses = false;
    ReadOptions options;
    options.planners = planners;
    MarkdownResult result =
        readMarkdown(store, "O", layout, messages.console, markdown, "o.txt", options);
    return std::make_pair(result.text, messages.text());
  };
  auto inTurn = convert(0);
  // Makes sure the long words did cause messages; without any, the comparison below would say
  // nothing about their order.
  EXPECT_NE(inTurn.second.find("is too big"), std::string::npos);
  // Three planners against none: the whole text and every message must match, whichever worker
  // finishes first.
  EXPECT_EQ(convert(3), inTurn);
}

}  // namespace
}  // namespace orvex
