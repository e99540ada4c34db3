/*
 * Runs documents through the reader, from source text to formatted output, and checks the result
 * and, in many tests, the whole transcript. Tests either build a `Reading`, which owns a console,
 * a store and a layout, or set up those three by hand where they need a path or read options.
 * Settings are loaded into the store first, as blocks are looked up there while the document is
 * read. Progress lines, messages and pauses are compared in their order, so a message that moves
 * or comes twice fails a test just as a wrong layout does.
 */
#include "reader/document.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "config/loader.h"
#include "tests/support/random_text.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_console.h"

namespace orvex {
namespace {

// One run reading one document with a format.ini given as text.
struct Reading {
  TestConsole console;
  ConfigStore store;
  // Carries the tab text and the justification side from one `read()` to the next on the same
  // object, so a test that needs the starting values builds a new `Reading`.
  LayoutState layout;
  DocumentResult result;
  std::string text;

  Reading(std::string_view formatIni, const std::string& document) {
    loadConfigText(store, formatIni);
    read(document);
  }
  // Replaces `result` and `text` but does not clear the console, so a second call adds its
  // messages after those of the first. With an `expectedSize` of 0 the result grows as it is
  // written; otherwise the reader reserves one and a half times that size at the start.
  void read(const std::string& document, std::size_t expectedSize = 0) {
    std::istringstream in(document);
    result = readDocumentStream(store, layout, console.console, in, expectedSize);
    text = result.text;
  }
  std::string transcript() const { return console.text(); }
};

// Read before the tests start and shared by them unchanged. `ORVEX_TESTDATA` has to be a string
// literal, since the compiler joins it with the file name here.
const std::string FIXTURE_INI = fileText(ORVEX_TESTDATA "/format.ini");

TEST(ReadDocument, WholeDocument) {
  TestConsole console;
  ConfigStore store;
  LayoutState layout;
  loadConfigText(store, FIXTURE_INI);
  // Reading by path also passes the file's size on as the expected size, which `Reading` leaves at
  // 0 unless told otherwise.
  DocumentResult result =
      readDocument(store, layout, console.console, ORVEX_TESTDATA "/full.orv");
  const std::string& text = result.text;
  // The body is justified, and blanks that do not divide evenly go to alternating sides. "This is
  // the body" has 13 letters in 18 columns, so 5 blanks fill 3 gaps as 2, 2, 1, the wider ones on
  // the left; "line inside and a" has 14, so 4 blanks fill them as 1, 1, 2, the wider one on the
  // right. The "//" is kept as a word because comments are recognised only between blocks.
  EXPECT_EQ(text,
            "====================\n"
            "      My Title      \n"
            "====================\n"
            "A section           \n"
            "--------------------\n"
            "  This  is  the body\n"
            // The first line's deeper margin narrows every line to 18.
            "text,    with    a\n"
            "comment-like    //\n"
            "line inside and  a\n"
            "blank line.       \n"
            "\n"
            "+----------+\n"
            "| int main() { |\n"
            "|   return 0;  // \\end |\n"
            "| } |\n"
            "+----------+\n"
            "Items:\n"
            "* first item        \n"
            "* second item which \n"
            "  is long           \n");
  EXPECT_EQ(console.text(),
            "Loading style DEFAULT\n"
            "Output file : full.txt\n"
            "Loading format block header_in\n"
            "Loading format block section\n"
            "Loading format block body\n"
            "Loading format block code\n"
            "Loading format block items\n");
  EXPECT_EQ(toString(result),
            "opened, output <full.txt>, " + std::to_string(text.size()) + " bytes");
}

// The second document differs from the first only in its line ends, on command lines, a text line
// and the closing line alike, so output and messages must both match.
TEST(ReadDocument, CarriageReturnsAreDropped) {
  Reading unix(FIXTURE_INI, "\\style{DEFAULT}\n\\section\nA b\n\\end\n");
  Reading windows(FIXTURE_INI, "\\style{DEFAULT}\r\n\\section\r\nA b\r\n\\end\r\n");
  EXPECT_EQ(windows.text, unix.text);
  EXPECT_EQ(windows.transcript(), unix.transcript());
}

// Lines cut by the pieces the document is read in, lines longer than a
// piece, carriage returns and a last line without a line end: read in
// pieces of 4096 bytes or all at once, the result is the same, and every
// word arrives in order.
TEST(ReadDocument, PiecesDoNotMatter) {
  std::string document = "\\style{DEFAULT}\n";
  std::vector<std::string> words;
  unsigned x = 99;
  for (int block = 0; block < 40; ++block) {
    document += block % 3 == 0 ? "\\body\r\n" : "\\section\n";
    for (int line = 0; line < 6; ++line) {
      // Unsigned arithmetic wraps, so the sequence is the same on each run. The count comes from
      // the upper bits because the low bits of such a generator repeat after a few steps. The
      // fourth line of a block can get up to 1499 words, well over one piece, and the others at
      // most 11.
      x = x * 1103515245u + 12345u;
      std::size_t count = (x >> 16) % (line == 3 ? 1500 : 12);
      for (std::size_t k = 0; k < count; ++k) {
        // Each word carries its own index in `words`, as the argument is built before the word is
        // added. A lost, doubled or swapped word therefore shows up in the comparison below.
        words.push_back("w" + std::to_string(words.size()));
        document += (k % 4 == 0 ? "  " : " ") + words.back();
      }
      document += block % 5 == 0 ? " \r\n" : "\n";
    }
    document += "\\end\n";
  }
  document += "\\body\nlast words\n\\end";
  words.push_back("last");
  words.push_back("words");
  // Guards the test itself: a document shorter than this would hardly be cut by the pieces, and
  // the comparison would prove little.
  ASSERT_GT(document.size(), 3 * 4096u);
  Reading pieces(FIXTURE_INI, document);
  // Reading an empty document only loads the settings and prints nothing, so the transcript after
  // the next line holds that one read alone and can be compared with `pieces`.
  Reading once(FIXTURE_INI, "");
  once.read(document, document.size());
  EXPECT_EQ(pieces.text, once.text);
  EXPECT_EQ(pieces.transcript(), once.transcript());
  std::istringstream out(once.text);
  std::size_t next = 0;
  for (std::string word; out >> word;) {
    // Section blocks also write a line of dashes, which the stream hands over as a word; the test
    // passes over it. "last" needs naming because it does not start with 'w' as the others do.
    if (word[0] == 'w' || word == "last" || word == "words") {
      // Stops the test before `words[next]` could be read past the end, should the output hold
      // more words than the document.
      ASSERT_LT(next, words.size());
      ASSERT_EQ(word, words[next]);
      ++next;
    }
  }
  // Catches words missing at the end, which the loop above cannot notice because it looks only at
  // words that arrived.
  EXPECT_EQ(next, words.size());
}

TEST(ReadDocument, SecondStyleSwitches) {
  Reading r(FIXTURE_INI,
            "\\style{DEFAULT}\n\\section\nx\n\\end\n\\style{MEMO}\n\\body\n"
            "\\tab b\n\\end\n\\style{DEFAULT}\n\\section\n\\tab\n\\end\n");
  // `\tab` gives the tab text of the style selected at that point: a ">" under MEMO, blanks under
  // DEFAULT. The block name is looked up in that style too, so `body` is set 10 columns wide here,
  // while DEFAULT sets it in 20.
  EXPECT_EQ(r.text, "x                   \n" + std::string(20, '-') + "\n" +
                        "       > b\n" + "                    \n" + std::string(20, '-') +
                        "\n");
  EXPECT_EQ(r.transcript(),
            "Loading style DEFAULT\nLoading format block section\n"
            "Loading style MEMO\nLoading format block body\n"
            "Loading style DEFAULT\nLoading format block section\n");
}

TEST(ReadDocument, UnknownBlockDoesNotSpoilTheNext) {
  Reading r(
      FIXTURE_INI,
      "\\style{DEFAULT}\n\\nosuch\ntext line\n\\end\n\\odd\n\\section\nok\n\\end\n");
  EXPECT_EQ(r.text, "ok                  \n" + std::string(20, '-') + "\n");
  // A block that is not valid leaves the reader between blocks. Its text line and its `\end` are
  // therefore judged as lines between blocks and get a warning each, without a pause, and
  // `\section` then opens as usual.
  EXPECT_EQ(r.transcript(),
            "Loading style DEFAULT\n"
            "Loading format block nosuch\n"
            "ERROR: <nosuch> is not a valid format...\n" +
                std::string(PAUSE) +
                "WARNING: The line <text line> has no significance...\n"
                "WARNING: \\end command met with while in WAIT_STRUCT_CMD state, line 4\n"
                "Loading format block odd\n"
                "ERROR: <odd> is not a valid format...\n" +
                PAUSE + "Loading format block section\n");
}

TEST(ReadDocument, LinesBetweenBlocksAndOpenBlocks) {
  Reading r(FIXTURE_INI,
            "\\style{DEFAULT}\n\\line\n\\section\na\n\\end\n  \\line  \n\\line\n"
            "\\section\nnever closed\n");
  // Of the three line ends after the first row of dashes, one ends that row and the other two come
  // from the two `\line` commands. The blanks around one of them are trimmed before the command is
  // read.
  EXPECT_EQ(r.text, "\na                   \n" + std::string(20, '-') +
                        "\n\n\nnever closed        \n" + std::string(20, '-') + "\n");
  EXPECT_EQ(r.transcript(),
            "Loading style DEFAULT\nLoading format block section\n"
            "Loading format block section\n"
            "WARNING: The block <section> opened at line 8 is not closed; it ends with "
            "the document.\n");
}

// A block of any kind still open at the end is closed there, after a
// warning, as its closing line would close it, with what that prints.
TEST(ReadDocument, BlocksOpenAtTheEnd) {
  // The second and the last document end right after the block command. A block's settings are
  // otherwise loaded at its first line, so `end()` has to load them: directly for the verbatim
  // block, and through `textLine` with a closing line for the section.
  struct Row {
    std::string document;
    std::string text;
    std::string transcript;
  } rows[] = {
      {"\\style{DEFAULT}\n\\code\nint x;\n", "+----------+\n| int x; |\n+----------+\n",
       "<code> opened at line 2"},
      {"\\style{DEFAULT}\n\n\\code\n", "+----------+\n+----------+\n",
       "<code> opened at line 3"},
      {"\\style{DEFAULT}\n\\items\none\n  two\n",
       "Items:\n* one               \n* two               \n",
       "<items> opened at line 2"},
      {"\\style{DEFAULT}\n\\section\n", std::string(20, '-') + "\n",
       "<section> opened at line 2"},
  };
  for (const Row& row : rows) {
    Reading r(FIXTURE_INI, row.document);
    EXPECT_EQ(r.text, row.text) << row.document;
    std::string name = row.transcript.substr(1, row.transcript.find('>') - 1);
    EXPECT_EQ(r.transcript(), "Loading style DEFAULT\nLoading format block " + name +
                                  "\nWARNING: The block " + row.transcript +
                                  " is not closed; it ends with the document.\n")
        << row.document;
    EXPECT_EQ(r.console.pauses(), 0);
  }
  // The messages of setting it come after the warning.
  Reading narrow("{l\n$ type = list\n% width = 1\n$ left = xx\n}\n", "\\l\na\n");
  // A left margin of two columns in a width of one leaves no room for text. That is found only
  // when the block is handed to the sink, which `end()` does after reporting the warning.
  EXPECT_EQ(narrow.transcript(),
            "Loading format block l\nWARNING: The block <l> opened at line 1 is not "
            "closed; it ends with the document.\n"
            "ERROR: in formatBody, non-positive operating width !\n" +
                std::string(PAUSE));
}

TEST(ReadDocument, CommentsAndBlanksBetweenBlocks) {
  Reading r(FIXTURE_INI,
            "\n  // indented comment\n//\n\t\n/ not a comment\nplain text\n"
            "\\STYLE{x}\n");
  EXPECT_EQ(r.text, "");
  // Lines are trimmed first, so the indented comment and the lone tab are passed over, while a
  // single slash starts no comment. Command names are compared with their case: `\STYLE` selects
  // no style but is taken as the name of a block.
  EXPECT_EQ(r.transcript(),
            "WARNING: The line </ not a comment> has no significance...\n"
            "WARNING: The line <plain text> has no significance...\n"
            "Loading format block STYLE\n"
            "ERROR: <STYLE> is not a valid format...\n" +
                std::string(PAUSE));
}

TEST(ReadDocument, TextBlockEndsOnlyAtAPlainEnd) {
  Reading r(FIXTURE_INI,
            "\\style{DEFAULT}\n\\section\n\\END\n\\end{x}\n\\end now\n  \\end\t\n");
  // Only a line that is exactly `\end` once trimmed closes the block; the other three are gathered
  // as words. The first three words and the next `\end` need 17 of the 20 columns together with
  // their blanks, and "now" would make it 21, so it moves to the next line.
  EXPECT_EQ(r.text, "\\END \\end{x} \\end   \nnow                 \n" +
                        std::string(20, '-') + "\n");
  EXPECT_EQ(r.transcript(), "Loading style DEFAULT\nLoading format block section\n");
}

// With no block open, `end()` returns at once, so there is no warning about an unclosed block.
TEST(ReadDocument, EmptyDocument) {
  Reading r(FIXTURE_INI, "");
  EXPECT_EQ(r.text, "");
  EXPECT_EQ(r.transcript(), "");
  EXPECT_EQ(r.result.outputName, "");
}

// Until a `\style` command is read, the selected group is the store's top level, so a block
// defined outside any style is found there.
TEST(ReadDocument, BlockBeforeAnyStyleLooksAtTheTopLevel) {
  Reading r("{body\n$ type = text\n% width = 5\n}\n", "\\body\nab\n\\end\n");
  EXPECT_EQ(r.text, "ab   \n");
}

TEST(ReadDocument, FailureTable) {
  // An error does not stop the reading, so one line can give several messages. `\style` without an
  // argument is reported for its count, then the style with the empty name is loaded and reported
  // as not found. Eleven arguments cannot be parsed but still count as a command, with an empty
  // name, so a block of that name is looked up and reported as well.
  struct Row {
    const char* what;
    std::string document;
    std::string transcript;
    // One pause for each ERROR line of the transcript; a WARNING does not pause.
    int pauses;
  } rows[] = {
      {"not a command", "just words\n",
       "WARNING: The line <just words> has no significance...\n", 0},
      {"unbalanced braces", "\\style{DEFAULT\n",
       "ERROR: The command <\\style{DEFAULT> cannot be parsed: the number of "
       "arguments is ambiguous.\n" +
           std::string(PAUSE) +
           "WARNING: The line <\\style{DEFAULT> has no significance...\n",
       1},
      {"style without argument", "\\style\n",
       "ERROR: The \\style command expects exactly one argument instead of 0\n" +
           std::string(PAUSE) + "Loading style \n" +
           "ERROR: style <> could not be found in format.ini. Perhaps the style "
           "exists but is without $tab definition ?\n" +
           PAUSE,
       2},
      {"style with two arguments", "\\style{DEFAULT}{MEMO}\n",
       "ERROR: The \\style command expects exactly one argument instead of 2\n" +
           std::string(PAUSE) + "Loading style DEFAULT\n",
       1},
      {"unknown style", "\\style{NOSUCH}\n",
       "Loading style NOSUCH\nERROR: style <NOSUCH> could not be found in "
       "format.ini. Perhaps the style exists but is without $tab definition ?\n" +
           std::string(PAUSE),
       1},
      {"output without argument", "\\output\n",
       "ERROR: The \\output command expects exactly one argument instead of 0\n" +
           std::string(PAUSE) + "Output file : \n",
       1},
      {"output with empty argument", "\\output{ }\n",
       "ERROR: The \\output command expects exactly one argument instead of 1\n" +
           std::string(PAUSE) + "Output file : \n",
       1},
      {"output with two arguments", "\\output{a}{b}\n", "Output file : a\n", 0},
      {"end between blocks", "// one\n\n\\end\n",
       "WARNING: \\end command met with while in WAIT_STRUCT_CMD state, line 3\n", 0},
      {"block of no valid type", "\\style{DEFAULT}\n\\odd\n",
       "Loading style DEFAULT\nLoading format block odd\n"
       "ERROR: <odd> is not a valid format...\n" +
           std::string(PAUSE),
       1},
      {"too many braces", "\\x{1}{2}{3}{4}{5}{6}{7}{8}{9}{10}{11}\n",
       "ERROR: The command <\\x{1}{2}{3}{4}{5}{6}{7}{8}{9}{10}{11}> cannot be "
       "parsed: the number of arguments is too great.\n" +
           std::string(PAUSE) +
           "Loading format block \nERROR: <> is not a valid format...\n" + PAUSE,
       2},
  };
  for (const Row& row : rows) {
    Reading r(FIXTURE_INI, row.document);
    EXPECT_EQ(r.transcript(), row.transcript) << row.what;
    EXPECT_EQ(r.console.pauses(), row.pauses) << row.what;
  }
}

TEST(ReadDocument, OutputNames) {
  // A later `\output` replaces an earlier name. That holds for an empty argument too, as the name
  // is assigned after the error is reported, so "a.txt" does not survive below.
  Reading r(FIXTURE_INI, "\\output{first.txt}\n\\output{second.txt}\n");
  EXPECT_EQ(r.result.outputName, "second.txt");
  Reading empty(FIXTURE_INI, "\\output{a.txt}\n\\output{}\n");
  EXPECT_EQ(empty.result.outputName, "");
}

TEST(ReadDocument, CannotOpen) {
  // The directory is tried as well because on some systems a file stream opens one without an
  // error; `readDocument` therefore asks for the kind of the path before it opens anything.
  for (std::string path :
       {std::string(ORVEX_TESTDATA "/no-such.orv"), std::string(ORVEX_TESTDATA)}) {
    TestConsole console;
    ConfigStore store;
    LayoutState layout;
    EXPECT_EQ(toString(readDocument(store, layout, console.console, path)), "not opened");
    EXPECT_EQ(console.text(), "ERROR: Cannot open " + path + " for reading.\n" + PAUSE);
  }
}

// columns = "bytes" counts every width in bytes: an ASCII document reads
// the same either way, a UTF-8 one is laid out by its bytes.
TEST(ReadDocument, ColumnsSwitch) {
  // Builds a format in which only the `\rep` pattern of the opening line varies. The `columns`
  // setting is put in front of it by the callers, so that it stands at the top level, outside the
  // style.
  auto ini = [](std::string_view pattern) {
    return "{S\n$ tab = x\n{b\n$ type = text\n% width = 8\n$ align = right\n"
           "$() in = \\rep{" +
           std::string(pattern) + "}\n}\n}\n";
  };
  std::string ascii = "\\style{S}\n\\b\nabc def ghi\n\\end\n";
  std::string utf8 = "\\style{S}\n\\b\nd\u00e9j\u00e0 \u5b57\n\\end\n";
  Reading columns(ini("=-"), ascii);
  Reading bytes("$ columns = \"bytes\"\n" + ini("=-"), ascii);
  Reading upper("$ columns = BYTES\n" + ini("=-"), ascii);
  // Each ASCII character is one byte and one column, so both ways of counting must agree: "abc
  // def" takes 7 of 8 and gets one blank in front, and "ghi" no longer fits beside it.
  EXPECT_EQ(columns.text, "=-=-=-=-\n abc def\n     ghi\n");
  EXPECT_EQ(columns.text, bytes.text);
  EXPECT_EQ(columns.text, upper.text);
  EXPECT_EQ(columns.transcript(), bytes.transcript());

  Reading wide(ini("\u2550"), utf8);
  // Counted in columns, the accented word takes 4, the blank 1 and the wide character 2, so all of
  // it fits into 8 with one blank in front. In bytes, as below, the same parts take 6, 1 and 3,
  // which is 10, so the line is broken and the two words get 2 and 5 blanks in front.
  EXPECT_EQ(wide.text,
            "\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\n"
            " d\u00e9j\u00e0 \u5b57\n");
  Reading narrow("$ columns = \"bytes\"\n" + ini("\u2550"), utf8);
  // Eight bytes are two and two thirds of a box line: the fill ends with
  // blanks there, as no character is cut.
  EXPECT_EQ(narrow.text, "\u2550\u2550  \n  d\u00e9j\u00e0\n     \u5b57\n");
  Reading explicitColumns("$ columns = \"utf-8\"\n" + ini("\u2550"), utf8);
  EXPECT_EQ(explicitColumns.text, wide.text);
}

TEST(ReadDocument, TwoRunsShareNothing) {
  std::string document =
      "\\style{DEFAULT}\n\\body\naaaa bbbb cccc dddd eeee ffff\n\\end\n";
  // Both objects live at the same time with their own store and layout, so a tab text or
  // justification side kept anywhere else could make the second run differ.
  Reading first(FIXTURE_INI, document);
  Reading second(FIXTURE_INI, document);
  EXPECT_EQ(first.text, second.text);
  EXPECT_EQ(first.transcript(), second.transcript());
}

TEST(ReadDocument, VerbatimBlocks) {
  std::string ini =
      "{S\n$ tab = x\n{v\n$ type = verb\n$ escape = verb\n$ left = \"| \"\n"
      "$ right = \" |\"\n$ tab = \"    \"\n$() in = top\n\"\"\n$() out = \"\"\n"
      "bottom\n}\n{bare\n$ type = verb\n$ escape = verb\n}\n}\n";
  // A closing line is a command whose single argument equals the `escape` text, whatever the
  // command is called. `\stop{verb}` closes the block, while `\end`, `\end{verb}{x}` and
  // `\end{VERB}` are gathered as text. Lines are trimmed for this test only and gathered as they
  // stand, which keeps their indentation.
  struct Row {
    const char* what;
    std::string body;
    std::string expected;
  } rows[] = {
      {"closed by \\end{verb}", "a\n\\end{verb}\n", "top\n| a |\nbottom\n"},
      {"closed by any name", "a\n\\stop{verb}\n", "top\n| a |\nbottom\n"},
      {"two arguments and bare end gathered", "\\end{verb}{x}\n\\end\n\\end{verb}\n",
       "top\n| \\end{verb}{x} |\n| \\end |\nbottom\n"},
      {"indentation kept", "  x\n\\end{verb}\n", "top\n|   x |\nbottom\n"},
      {"empty line", "\n\\end{verb}\n", "top\n|  |\nbottom\n"},
      {"unbalanced brace gathered", "\\a{x\n\\end{verb}\n", "top\n| \\a{x |\nbottom\n"},
      {"tab replaced", "\tx\n\\end{verb}\n", "top\n|     x |\nbottom\n"},
      {"closed at once", "\\end{verb}\n", "top\nbottom\n"},
      {"comment-like line gathered", "// c\n\\end{VERB}\n\\end{verb}\n",
       "top\n| // c |\n| \\end{VERB} |\nbottom\n"},
  };
  for (const Row& row : rows) {
    Reading r(ini, "\\style{S}\n\\v\n" + row.body);
    EXPECT_EQ(r.text, row.expected) << row.what;
    // Trying a line as the closing command prints nothing, even for the unbalanced `\a{x`; between
    // blocks a line like that is an error.
    EXPECT_EQ(r.transcript(), "Loading style S\nLoading format block v\n") << row.what;
  }
  // Style S has the tab text "x", yet the tab character below stays: a verbatim block replaces
  // tabs by its own `tab` setting, not by the style's.
  Reading bare(ini, "\\style{S}\n\\bare\n\ta\n\\end{verb}\n");
  EXPECT_EQ(bare.text, "\ta\n");  // no tab text: the tab stays
}

TEST(ReadDocument, ListBlocks) {
  Reading r(
      FIXTURE_INI,
      "\\style{DEFAULT}\n\\items\none\n\n  two  \n\\end\n\\section\nafter\n\\end\n");
  // Each line that is not empty becomes one item, trimmed, so the empty line leaves no bullet. The
  // section after the list shows that no item is carried over into the next block.
  EXPECT_EQ(r.text,
            "Items:\n* one               \n* two               \n"
            "after               \n" +
                std::string(20, '-') + "\n");
  Reading narrow("{l\n$ type = list\n% width = 1\n$ left = xx\n$() in = in\n}\n",
                 "\\l\na\nb\n\\end\n");
  // The opening text is still written but the items are not, and the message comes once although
  // there are two items.
  EXPECT_EQ(narrow.text, "in\n");
  EXPECT_EQ(narrow.transcript(),
            "Loading format block l\n"
            "ERROR: in formatBody, non-positive operating width !\n" +
                std::string(PAUSE));
}

// A document's blocks with hyphenation: the dictionary is looked for once,
// and a missing one is told once, with the first block's loading, however
// many blocks ask for it; they are set without hyphenation.
TEST(ReadDocument, HyphenationDictionaryOncePerRun) {
  // The width of 7 makes the dictionary visible: "ab abcabc" needs 9 columns and breaks between
  // the words, while the pattern "c1a" allows a break between c and a, and "ab abc-" fills the 7
  // exactly.
  const char* ini =
      "{S\n$ tab = x\n{p\n$ type = text\n% width = 7\n$ hyphenate = zz\n}\n"
      "{q\n$ type = list\n% width = 7\n$ hyphenate = zz\n}\n}\n";
  std::string document =
      "\\style{S}\n\\p\nab abcabc\n\\end\n\\q\nab abcabc\n\\end\n\\p\nab "
      "abcabc\n\\end\n";
  TempDir dir;
  struct Row {
    bool dictionary;
    std::string text;
    std::string transcript;
  } rows[] = {
      {false, "ab     \nabcabc \nab     \nabcabc \nab     \nabcabc \n",
       "Loading style S\nLoading format block p\n" + noDictionary("zz", "p") +
           "Loading format block q\nLoading format block p\n"},
      {true, "ab abc-\nabc    \nab abc-\nabc    \nab abc-\nabc    \n",
       "Loading style S\nLoading format block p\nLoading format block q\n"
       "Loading format block p\n"},
  };
  for (const Row& row : rows) {
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the document is read. The file then stays in the directory, so the row
    // without a dictionary has to come first.
    if (row.dictionary) std::ofstream(dir.path / "hyph_zz.dic") << "UTF-8\nc1a\n";
    TestConsole console;
    ConfigStore store;
    LayoutState layout;
    loadConfigText(store, ini);
    std::istringstream in(document);
    // The second place to look in does not exist, which leaves the temporary directory as the one
    // that decides whether a dictionary is found.
    DocumentResult result =
        readDocumentStream(store, layout, console.console, in, 0, nullptr,
                           {dir.path.string(), "/nonexistent"});
    EXPECT_EQ(result.text, row.text);
    EXPECT_EQ(console.text(), row.transcript);
  }
}

// Text blocks with optimal fill laid out ahead on worker threads give the
// run that laying each out as it comes gives: the same text, transcript and
// pauses, in a document that mixes them with every other kind of block and
// line, with messages inside blocks and between them, justified blocks
// that carry the justification side from one to the next, batches enough
// for the reading thread to wait for the workers, and a block too large to
// be handed to them.
TEST(ReadDocument, PlanningAheadGivesTheSameRun) {
  // `none` asks for a dictionary that is not provided, `tight` has a margin wider than its width,
  // `badin` has an unbalanced `\rep`, and `odd` has no valid type, so each gives a message. T
  // defines `just` again with another width and tab text, so a block planned ahead must keep the
  // settings it was opened with.
  const char* ini =
      "$ version = 1\n"
      "{S\n$ tab = \"--\"\n"
      "{just\n$ type = text\n% width = 30\n$ align = just\n$ fill = optimal\n"
      "$() leftin = \"> \"\n$() rightout = \" <\"\n}\n"
      "{hy\n$ type = text\n% width = 24\n$ align = just\n$ fill = optimal\n"
      "$ hyphenate = zz\n$() in = \\rep{=}\n$() out = \\rep{-}\n}\n"
      "{rag\n$ type = text\n% width = 26\n$ fill = optimal\n$ hyphenate = zz\n}\n"
      "{none\n$ type = text\n% width = 20\n$ fill = optimal\n$ hyphenate = yy\n}\n"
      "{tight\n$ type = text\n% width = 3\n$ fill = optimal\n$ left = \"    \"\n}\n"
      "{greedy\n$ type = text\n% width = 30\n$ align = just\n}\n"
      "{list\n$ type = list\n% width = 20\n$ align = just\n$ fill = optimal\n}\n"
      "{verb\n$ type = verb\n$ escape = v\n}\n"
      "{badin\n$ type = text\n% width = 20\n$ fill = optimal\n$() in = \\rep{=\n}\n"
      "{odd\n$ type = table\n}\n}\n"
      "{T\n$ tab = \">\"\n{just\n$ type = text\n% width = 20\n$ align = just\n"
      "$ fill = optimal\n}\n}\n";
  TempDir dir;
  std::ofstream(dir.path / "hyph_zz.dic") << "UTF-8\na1b\ne1r\no1n\ni1s\n";
  RandomNumbers random{7};
  auto word = [&random] {
    switch (random.next(40)) {
      case 0: return std::string(35, 'w');  // too big for any line
      case 1: return std::string("\\tab");
      case 2: return std::string("\\line");
      case 3: return std::string("ab\\-cd\\-ef");
      default: {
        // Drawn in a statement of its own, which fixes the order of the two draws; the order in
        // which a call's arguments are evaluated is not fixed, and the document could then differ
        // between compilers.
        unsigned x = random.next(1000);
        return randomText("abcdeinorst", 1 + random.next(12), x);
      }
    }
  };
  const char* blocks[] = {"just",   "hy",   "rag",  "none", "tight",
                          "greedy", "list", "verb", "odd",  "badin"};
  const char* between[] = {"",      "// a comment", "\\line",    "stray words",
                           "\\end", "\\style{T}",   "\\style{S}"};
  std::string document = "\\style{S}\n\\output{out.txt}\n";
  for (int k = 0; k < 1500; ++k) {
    if (random.next(4) == 0) document.append(between[random.next(7)]).push_back('\n');
    std::string_view block = blocks[random.next(10)];
    // Two blocks in three become `just`, and a tenth of the rest already are, so about 70 in 100
    // are justified and often follow one another.
    if (random.next(3) > 0) block = "just";
    document.append("\\").append(block).push_back('\n');
    // Can be 0, so blocks without any words occur too.
    unsigned words = random.next(60);
    if (k == 700) words = 200000;  // more than a megabyte
    for (unsigned w = 0; w < words; ++w) {
      document.append(word());
      document.push_back(random.next(8) == 0 ? '\n' : ' ');
    }
    // The leading line end finishes the last line of words, so that the closing command stands on
    // a line of its own and is recognised.
    document.append(block == "verb" ? "\n\\end{v}\n" : "\n\\end\n");
  }
  struct Run {
    std::string text;
    std::string outputName;
    std::string transcript;
    int pauses;
  };
  // Sets up a new console, store and layout for each run, so that the number of planners is the
  // only difference between them.
  auto run = [&](unsigned planners) {
    TestConsole console;
    ConfigStore store;
    LayoutState layout;
    loadConfigText(store, ini);
    std::istringstream in(document);
    ReadOptions options{dir.path.string(), "/nonexistent"};
    options.planners = planners;
    DocumentResult result =
        readDocumentStream(store, layout, console.console, in, 0, nullptr, options);
    return Run{result.text, result.outputName, console.text(), console.pauses()};
  };
  Run alone = run(0);
  // Every kind of message is there to be kept in its place.
  for (const char* message :
       {"is too big", "non-positive operating width", "has no significance",
        "No hyphenation dictionary", "not a valid format", "Loading style T",
        "while in WAIT_STRUCT_CMD", "incorrect \\rep"}) {
    EXPECT_NE(alone.transcript.find(message), std::string::npos) << message;
  }
  for (unsigned planners : {1u, 3u}) {
    Run ahead = run(planners);
    // Compared as a truth value, so a failure does not print two texts of this size.
    EXPECT_TRUE(ahead.text == alone.text) << planners << " planners";
    EXPECT_EQ(ahead.outputName, alone.outputName);
    EXPECT_TRUE(ahead.transcript == alone.transcript) << planners << " planners";
    EXPECT_EQ(ahead.pauses, alone.pauses);
  }
}

}  // namespace
}  // namespace orvex
