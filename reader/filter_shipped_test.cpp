// The filter over every block of the shipped styles: what it writes reads
// back unchanged, keeps the words in order, fits the width and ends no
// line in a blank, for random paragraphs with and without prefixes.
#include <gtest/gtest.h>

#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "config/loader.h"
#include "reader/block_filter.h"
#include "reader/style_loader.h"
#include "tests/support/random_text.h"
#include "tests/support/test_console.h"
#include "toolkit/display_width.h"

namespace orvex {
namespace {

const char* const STYLES[] = {"DEFAULT", "MEMO", "BOXED"};
const char* const BLOCKS[] = {"header_in", "header_out", "section", "subsection",
                              "body",      "code",       "list",    "note"};

struct Shipped {
  ConfigStore store;
  Shipped() { loadConfig(store, ORVEX_SHIPPED_INI); }

  std::string filter(const std::string& style, const std::string& block,
                     const std::string& input, std::string* messages = nullptr) {
    LayoutState layout;
    TestConsole console;
    console.console.pauses = false;
    std::istringstream in(input);
    std::ostringstream out;
    // The shipped DEFAULT hyphenates with the system's dictionary.
    ReadOptions options;
    options.dictionaryFolder = "/usr/share/hyphen";
    EXPECT_TRUE(
        filterBlocks(store, style, block, in, out, layout, console.console, {}, options));
    if (messages != nullptr) *messages = console.text();
    return out.str();
  }
};

// Random paragraphs of plain words (some of them accented or wide), each
// line with the same prefix, one in three paragraphs with another prefix.
std::string randomParagraphs(RandomNumbers& random, std::string& letters) {
  static const char* const WORDS[] = {"a",
                                      "of",
                                      "text",
                                      "words",
                                      "filling",
                                      "line",
                                      "breaks",
                                      "caf\xc3\xa9",
                                      "\xe4\xb8\xad\xe6\x96\x87",
                                      "x",
                                      "longerword",
                                      "and",
                                      "it",
                                      "hyphenation",
                                      "international",
                                      "responsibilities"};
  static const char* const PREFIXES[] = {"", "", "", "> ", "> > ", "# ", "// ", ";; "};
  std::string text;
  unsigned paragraphs = 1 + random.next(4);
  for (unsigned p = 0; p < paragraphs; ++p) {
    std::string prefix = PREFIXES[random.next(std::size(PREFIXES))];
    unsigned words = 1 + random.next(60);
    std::string line = prefix;
    const char* previous = "";
    for (unsigned w = 0; w < words; ++w) {
      const char* word = WORDS[random.next(std::size(WORDS))];
      // Two wide words with only a blank between them are not written: a
      // line that ends between them reads back joined, without the blank,
      // as the lines of a block are joined between wide characters.
      if (word[0] == previous[0] && (word[0] & 0x80) != 0) word = "x";
      previous = word;
      letters.append(word);
      line.append(word);
      if (random.next(7) == 0 || w + 1 == words) {
        text.append(line).push_back('\n');
        line = prefix;
      } else {
        line.push_back(' ');
      }
    }
    text.push_back('\n');
  }
  return text;
}

// The letters of `text` (bytes above ASCII and ASCII letters), in order.
std::string lettersOf(const std::string& text) {
  std::string letters;
  for (char c : text) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
      letters.push_back(c);
  }
  return letters;
}

bool isSubsequence(const std::string& part, const std::string& whole) {
  std::size_t at = 0;
  for (char c : whole) {
    if (at < part.size() && part[at] == c) ++at;
  }
  return at == part.size();
}

TEST(FilterShipped, RandomParagraphsReadBackUnchanged) {
  Shipped shipped;
  RandomNumbers random{2024};
  for (int round = 0; round < 12; ++round) {
    std::string words;
    std::string input = randomParagraphs(random, words);
    for (const char* style : STYLES) {
      for (const char* block : BLOCKS) {
        std::string name = std::string(style) + "." + block;
        std::string messages;
        std::string once = shipped.filter(style, block, input, &messages);
        EXPECT_EQ(messages, "") << name;
        EXPECT_EQ(shipped.filter(style, block, once), once) << name << "\n" << input;
        // The words in their order: the letters of margins and frames
        // come between them in MEMO and BOXED ("MEMO:", box lines);
        // hyphens and blanks are no letters.
        std::string letters = lettersOf(once);
        if (std::string(style) == "DEFAULT") {
          EXPECT_EQ(letters, words) << name << "\n" << input;
        } else {
          EXPECT_TRUE(isSubsequence(words, letters)) << name << "\n" << input;
        }
        ConfigGroup group = shipped.store.top().enter(style).enter(block);
        int32_t width = toWidth(group.getNumber("width"));
        bool verb = group.getString("type") == "verb";
        std::istringstream lines(once);
        for (std::string line; std::getline(lines, line);) {
          EXPECT_TRUE(line.empty() || (line.back() != ' ' && line.back() != '\t'))
              << name << ": <" << line << ">";
          if (!verb) {
            EXPECT_LE(displayWidth(line, WidthRule::COLUMNS),
                      static_cast<std::size_t>(width))
                << name << ": <" << line << ">";
          }
        }
      }
    }
  }
}

// A few texts of every kind through every shipped block, read back.
TEST(FilterShipped, EveryBlockReadsItsOwnOutput) {
  const char* const texts[] = {
      "A paragraph of words long enough to need several lines at every width the\n"
      "shipped blocks have, with a second line.\n\nAnd a second paragraph.\n",
      "> > quoted mail text that goes on for longer than one line of the width of\n"
      "> > the block.\n>\n> shallower quote\n",
      "/*\n * A C comment whose lines have the star prefix and go on past the end\n"
      " * of the line.\n */\n",
      "  - a hanging item whose text goes on past the end of the line and then\n"
      "    continues with a deeper indent on the next lines.\n",
      "# -- a comment holding a dash\n#\n# second\n",
      "\xc3\x9cn\xc3\xaf"
      "c\xc3\xb6"
      "d\xc3\xa9 w\xc3\xb6rds and \xe4\xb8\xad\xe6\x96\x87 "
      "\xe5\xad\x97\xe7\xac\xa6"
      " in a line\n",
  };
  Shipped shipped;
  for (const char* style : STYLES) {
    for (const char* block : BLOCKS) {
      for (const char* text : texts) {
        std::string once = shipped.filter(style, block, text);
        EXPECT_EQ(shipped.filter(style, block, once), once)
            << style << "." << block << "\n"
            << text;
      }
    }
  }
}

}  // namespace
}  // namespace orvex
