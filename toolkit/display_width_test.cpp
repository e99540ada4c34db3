/*
 * Checks how texts are measured and cut, first against expected numbers written out by hand and
 * then by comparing the functions with one another. One shared table of texts feeds four of the
 * tests, so each row is measured whole, walked cluster by cluster, counted in bytes and cut at a
 * range of widths. A small helper turns repeated calls for the next cluster into a list of
 * boundaries, which the tests on splitting and on prefixes use as their reference. Separate small
 * tables hold what the shared one cannot express: positions inside a character or past the end,
 * and exact cuts for a given room. The tests change no shared state and can run in any order.
 */
#include "toolkit/display_width.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace orvex {
namespace {

// Texts with the columns and the number of clusters they have under
// WidthRule::COLUMNS. Under WidthRule::BYTES each has as many of both as it
// has bytes. (Literals are split where a hex escape would otherwise take
// the letters after it.)
struct WidthRow {
  // Streamed into the failure messages, since the text itself may hold control characters or
  // invalid bytes that do not print.
  const char* name;
  // Built from a literal through a C string, so a zero byte inside the literal would end the text
  // there.
  std::string text;
  // Also sets how far the prefix test goes: it tries every room from 0 to one more than this.
  std::size_t columns;
  // Independent of the columns: "zero-width space" has 3 clusters in 2 columns, while "CJK" has 3
  // clusters in 5.
  std::size_t clusters;
};

// Built on the first call and kept until the program ends, so the reference stays valid for every
// test that loops over it.
const std::vector<WidthRow>& widthRows() {
  // A row must hold for all four tests that read the table, so both numbers have to be worked out
  // by the column rules. In "truncated before a valid one" the two stray bytes count 1 column each
  // and the whole character after them 2, which gives 4 columns in 3 clusters.
  static const std::vector<WidthRow> rows = {
      {"empty", "", 0, 0},
      {"ascii prose", "Hello, world. It is 9:45.", 25, 25},
      {"control characters", "\t\x01\x1b\x7f", 4, 4},
      {"CR LF is two clusters", "a\r\nb", 4, 4},
      {"precomposed e acute", "caf\xC3\xA9", 4, 4},
      {"decomposed e acute", "cafe\xCC\x81", 4, 4},
      {"two marks on one letter", "a\xCC\x81\xCC\xA3z", 2, 2},
      {"mark after a tab", "\t\xCC\x81", 1, 2},
      // Spacing marks and letters that join add their own column.
      {"Thai syllable with SARA AM", "\xE0\xB8\x97\xE0\xB8\xB3", 2, 1},
      {"SARA AM alone", "\xE0\xB8\xB3", 1, 1},
      {"SARA AM on an ASCII letter", "a\xE0\xB8\xB3", 2, 1},
      {"half-width ka with its sound mark", "\xEF\xBD\xB6\xEF\xBE\x9E", 2, 1},
      {"half-width sound mark alone", "\xEF\xBE\x9E", 1, 1},
      {"mark on a letter after a chunk", "abcdefge\xCC\x81xyz", 11, 11},
      {"Greek", "\xCE\xB1\xCE\xB2\xCE\xB3 \xCE\xAC", 5, 5},
      {"Cyrillic", "\xD0\xBC\xD0\xB8\xD1\x80", 3, 3},
      {"CJK",
       "\xE6\x97\xA5\xE6\x9C\xAC"
       "a",
       5, 3},
      {"fullwidth A and ideographic space", "\xEF\xBC\xA1\xE3\x80\x80", 4, 2},
      {"Hangul syllable", "\xED\x95\x9C", 2, 1},
      {"Hangul jamo L V T",
       "\xE1\x84\x92\xE1\x85\xA1\xE1\x86\xAB"
       "a",
       3, 2},
      {"emoji", "\xF0\x9F\x98\x80", 2, 1},
      {"emoji with skin tone", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", 2, 1},
      {"ZWJ family",
       "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7", 2, 1},
      {"heart without VS16", "\xE2\x9D\xA4", 1, 1},
      {"heart with VS16", "\xE2\x9D\xA4\xEF\xB8\x8F", 2, 1},
      {"VS16 on an ASCII base (keycap)", "1\xEF\xB8\x8F\xE2\x83\xA3", 1, 1},
      {"flag", "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7", 2, 1},
      {"lone regional indicator", "\xF0\x9F\x87\xAB", 1, 1},
      {"flag and a lone indicator", "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7\xF0\x9F\x87\xAB", 3,
       2},
      {"two flags", "x\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA",
       5, 3},
      {"lone combining mark first",
       "\xCC\x81"
       "a",
       1, 2},
      {"zero-width space",
       "a\xE2\x80\x8B"
       "b",
       2, 3},
      {"soft hyphen",
       "a\xC2\xAD"
       "b",
       2, 3},
      {"C1 control", "\xC2\x85", 0, 1},
      {"prepended mark before a digit", "\xD8\x80\xD9\xA1", 1, 1},
      {"invalid lead bytes",
       "\xFF\xFE\xC0"
       "a\xF8",
       5, 5},
      {"lone continuation bytes",
       "\x80"
       "a\xBF",
       3, 3},
      {"mark after an invalid byte", "\xFF\xCC\x81", 1, 2},
      {"truncated 3-byte at end", "ab\xE6\x97", 4, 4},
      {"truncated 4-byte at end", "\xF0\x9F\x98", 3, 3},
      {"truncated 2-byte at end", "\xC3", 1, 1},
      {"truncated before a valid one", "\xE6\x97\xE6\x97\xA5", 4, 3},
      {"overlong forms", "\xC0\xAF\xE0\x80\xAF\xF0\x80\x80\xAF", 9, 9},
      {"encoded surrogates", "\xED\xA0\x80\xED\xBF\xBF", 6, 6},
      {"past U+10FFFF", "\xF4\x90\x80\x80\xF5\x80\x80\x80", 8, 8},
      // Runs of plain two-column characters are read two at a time: what
      // follows a run or breaks into it, at every place in the pair.
      {"a run of kana and ideographs",
       "\xE3\x81\x93\xE3\x82\x8C\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"
       "\xE3\x80\x82",
       12, 6},
      {"voiced sound mark after a run",
       "\xE3\x81\x8B\xE3\x81\x8B\xE3\x81\x8B\xE3\x82\x99"
       "a",
       7, 4},
      {"semi-voiced sound mark after two", "\xE3\x81\xAF\xE3\x81\xAF\xE3\x82\x9A", 4, 2},
      {"variation selector in a run",
       "\xE8\x91\x9B\xF3\xA0\x84\x80\xE8\x91\x9B\xE8\x91\x9B", 6, 3},
      {"ZWJ after a run", "\xE6\x97\xA5\xE6\x9C\xAC\xE2\x80\x8D\xE6\x97\xA5", 6, 3},
      {"4-byte emoji in a run",
       "\xE6\x97\xA5\xE6\x9C\xAC\xF0\x9F\x98\x80\xE6\x97\xA5\xE6\x9C\xAC", 10, 5},
      {"4-byte ideograph in a run", "\xE6\x97\xA5\xF0\xA0\x80\x8B\xE6\x97\xA5", 6, 3},
      {"invalid byte in a run", "\xE6\x97\xA5\xE6\x9C\xAC\xFF\xE6\x97\xA5", 7, 4},
      {"sequence cut short in a run", "\xE6\x97\xA5\xE6\x9C\xE6\x97\xA5\xE6\x9C\xAC", 8,
       5},
      {"encoded surrogate in a run", "\xE6\x97\xA5\xED\xA0\x80\xE6\x97\xA5", 7, 5},
      {"overlong form in a run", "\xE6\x97\xA5\xE0\x80\xAF\xE6\x97\xA5", 7, 5},
      {"one-column character of three bytes in a run",
       "\xE6\x97\xA5\xE2\x80\x99\xE6\x97\xA5\xE6\x97\xA5", 7, 4},
      {"half-width kana in a run", "\xE6\x97\xA5\xEF\xBD\xB6\xE6\x97\xA5", 5, 3},
      {"Windows-1252 text",
       "caf\xE9 \x93quoted\x94 \x80"
       "5",
       16, 16},
  };
  return rows;
}

TEST(DisplayWidth, Columns) {
  for (const WidthRow& row : widthRows()) {
    // A failed expectation does not stop the loop, so one run reports every row that is off.
    EXPECT_EQ(displayWidth(row.text, WidthRule::COLUMNS), row.columns) << row.name;
  }
}

// Asks for a cluster at each byte, including those inside multibyte sequences, because under this
// rule a character has no meaning and every position is a boundary. The empty row skips the inner
// loop and checks only that the width is 0.
TEST(DisplayWidth, BytesCountsEveryByte) {
  for (const WidthRow& row : widthRows()) {
    EXPECT_EQ(displayWidth(row.text, WidthRule::BYTES), row.text.size()) << row.name;
    for (std::size_t at = 0; at < row.text.size(); ++at) {
      Cluster cluster = clusterAt(row.text, at, WidthRule::BYTES);
      EXPECT_EQ(cluster.bytes, 1u) << row.name << " at " << at;
      EXPECT_EQ(cluster.columns, 1u) << row.name << " at " << at;
    }
  }
}

// The positions where the clusters of `text` start, and its end.
std::vector<std::size_t> boundaries(const std::string& text, WidthRule rule) {
  // Starting with 0 keeps back() valid and makes an empty text give just {0}. Two three-byte
  // characters and an "a" give 0, 3, 6, 7.
  std::vector<std::size_t> at{0};
  // Ends only because a cluster before the end covers at least one byte; a size of 0 would append
  // the same position forever.
  while (at.back() < text.size()) {
    at.push_back(at.back() + clusterAt(text, at.back(), rule).bytes);
  }
  return at;
}

// Walks each text by adding up cluster sizes and checks three things: the steps stay inside the
// text, no cluster depends on what precedes it, and the totals agree with the table and with
// displayWidth.
TEST(ClusterAt, WalkCoversTheTextAndSumsToItsWidth) {
  for (const WidthRow& row : widthRows()) {
    std::size_t columns = 0;
    std::size_t count = 0;
    std::size_t at = 0;
    while (at < row.text.size()) {
      Cluster cluster = clusterAt(row.text, at, WidthRule::COLUMNS);
      // Must be an ASSERT, which leaves the test: with a cluster of 0 bytes the position would
      // never move and the loop would not end.
      ASSERT_GE(cluster.bytes, 1u) << row.name << " at " << at;
      // The subtraction cannot wrap, as the loop condition keeps the position below the size.
      ASSERT_LE(cluster.bytes, row.text.size() - at) << row.name << " at " << at;
      // A cluster is the same when its text starts with it.
      Cluster alone = clusterAt(row.text.substr(at), 0, WidthRule::COLUMNS);
      // The copy compared here has lost everything before the position. In "flag and a lone
      // indicator" the walk reaches byte 8 after a complete flag, and the last indicator must be 4
      // bytes and 1 column both there and on its own.
      EXPECT_EQ(alone.bytes, cluster.bytes) << row.name << " at " << at;
      EXPECT_EQ(alone.columns, cluster.columns) << row.name << " at " << at;
      columns += cluster.columns;
      ++count;
      at += cluster.bytes;
    }
    // Ties the two functions together: for that same row the walk adds 2 and 1, and displayWidth
    // must also return 3.
    EXPECT_EQ(columns, displayWidth(row.text, WidthRule::COLUMNS)) << row.name;
    EXPECT_EQ(count, row.clusters) << row.name;
  }
}

TEST(ClusterAt, NeverSplitsAValidSequence) {
  // Valid UTF-8 throughout: no cluster may end before a continuation byte.
  const char* texts[] = {
      "\xE6\x97\xA5\xE6\x9C\xAC"
      "a",
      "x\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"
      "e\xCC\x81\xE1\x84\x92\xE1\x85\xA1\xE1\x86\xAB",
      "\xCC\x81\xCC\x81\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7\xF0\x9F\x87\xAB\xC2\xAD\xC2\x85",
  };
  for (const std::string text : texts) {
    for (std::size_t at : boundaries(text, WidthRule::COLUMNS)) {
      // The last boundary is the end of the text, where no cluster starts.
      if (at == text.size()) continue;
      // The top two bits of a continuation byte are 10, so the mask leaves 0x80: 0x97 gives 0x80,
      // while the lead byte 0xE6 gives 0xC0 and "a" gives 0x40.
      EXPECT_NE(static_cast<unsigned char>(text[at]) & 0xC0, 0x80u)
          << "cluster starts inside a sequence at " << at << " of <" << text << ">";
    }
  }
}

TEST(ClusterAt, OddPositions) {
  // Bytes 0 to 2 are one two-column character and byte 3 is the letter, so the size is 4 and
  // position 4 is the first one past the text.
  const std::string text =
      "\xE6\x97\xA5"
      "a";
  struct Row {
    std::size_t at;
    std::size_t bytes, columns;
  } rows[] = {
      {0, 3, 2},  {1, 1, 1},             // inside the character: a lone continuation byte
      {2, 1, 1},  {3, 1, 1}, {4, 0, 0},  // the end
      {99, 0, 0},
  };
  for (const Row& row : rows) {
    Cluster cluster = clusterAt(text, row.at, WidthRule::COLUMNS);
    EXPECT_EQ(cluster.bytes, row.bytes) << "at " << row.at;
    EXPECT_EQ(cluster.columns, row.columns) << "at " << row.at;
  }
  // The end gives an empty cluster under the byte rule too, in place of the usual one byte.
  EXPECT_EQ(clusterAt(text, 4, WidthRule::BYTES).bytes, 0u);
}

// Pins exact cuts. In "wide then one left" the first character takes 2 of the 3 columns and the
// second would bring the total to 4, so the prefix is 3 bytes and 2 columns and one column stays
// unused.
TEST(PrefixFitting, Cases) {
  struct Row {
    const char* name;
    std::string text;
    // The room offered, not the width expected; the expected width can be smaller.
    std::size_t columns;
    WidthRule rule;
    std::size_t bytes, width;
  } rows[] = {
      {"ascii cut", "hello", 3, WidthRule::COLUMNS, 3, 3},
      {"ascii fits", "hello", 10, WidthRule::COLUMNS, 5, 5},
      {"no room", "hello", 0, WidthRule::COLUMNS, 0, 0},
      {"empty text", "", 4, WidthRule::COLUMNS, 0, 0},
      {"wide first cluster", "\xE6\x97\xA5\xE6\x9C\xAC", 1, WidthRule::COLUMNS, 0, 0},
      {"wide after a column", "a\xE6\x97\xA5", 2, WidthRule::COLUMNS, 1, 1},
      {"wide then one left", "\xE6\x97\xA5\xE6\x9C\xAC", 3, WidthRule::COLUMNS, 3, 2},
      {"mark stays with its base", "e\xCC\x81x", 1, WidthRule::COLUMNS, 3, 1},
      {"mark at the end of a long run", "abcdefge\xCC\x81z", 8, WidthRule::COLUMNS, 10,
       8},
      {"zero-width cluster at the cut",
       "ab\xE2\x80\x8B"
       "c",
       2, WidthRule::COLUMNS, 5, 2},
      {"zero-width start and no room",
       "\xCC\x81"
       "a",
       0, WidthRule::COLUMNS, 2, 0},
      {"flag into one column", "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7", 1, WidthRule::COLUMNS,
       0, 0},
      {"whole ZWJ family",
       "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"
       "b",
       2, WidthRule::COLUMNS, 18, 2},
      {"jamo syllable",
       "\xE1\x84\x92\xE1\x85\xA1\xE1\x86\xAB"
       "a",
       2, WidthRule::COLUMNS, 9, 2},
      {"invalid bytes one by one", "\xFF\xFE\x80", 2, WidthRule::COLUMNS, 2, 2},
      {"bytes cut anywhere", "\xE6\x97\xA5", 1, WidthRule::BYTES, 1, 1},
      {"bytes fit", "ab", 5, WidthRule::BYTES, 2, 2},
  };
  for (const Row& row : rows) {
    // No row expects 99, so a call that leaves the width unwritten fails even where the right
    // answer is 0.
    std::size_t width = 99;
    EXPECT_EQ(prefixFitting(row.text, row.columns, row.rule, &width), row.bytes)
        << row.name;
    EXPECT_EQ(width, row.width) << row.name;
    // Repeats the call without the width pointer, which must not change the length returned.
    EXPECT_EQ(prefixFitting(row.text, row.columns, row.rule), row.bytes) << row.name;
  }
}

// Checks the definition of the result instead of fixed numbers: the prefix ends on a boundary, its
// reported width is its real one and fits, and nothing more could have been taken.
TEST(PrefixFitting, LongestPrefixOnABoundaryForEveryWidth) {
  for (const WidthRow& row : widthRows()) {
    std::vector<std::size_t> starts = boundaries(row.text, WidthRule::COLUMNS);
    std::set<std::size_t> cuts(starts.begin(), starts.end());
    // Runs one column past the full width, so each text is cut with too little room, with exactly
    // enough and with some to spare. The empty row still gets rooms 0 and 1.
    for (std::size_t columns = 0; columns <= row.columns + 1; ++columns) {
      std::size_t width = 0;
      std::size_t bytes = prefixFitting(row.text, columns, WidthRule::COLUMNS, &width);
      // Stops the test on a length that is no boundary, since the lines below use it to take a
      // substring and to find the next cluster.
      ASSERT_TRUE(cuts.count(bytes)) << row.name << " columns " << columns;
      EXPECT_EQ(width, displayWidth(row.text.substr(0, bytes), WidthRule::COLUMNS))
          << row.name << " columns " << columns;
      EXPECT_LE(width, columns) << row.name << " columns " << columns;
      // When the whole text was taken there is no next cluster; clusterAt would give 0 columns
      // there and the comparison below would fail.
      if (bytes < row.text.size()) {
        // A next cluster of zero width would always still fit, so this also demands that such
        // clusters are taken along. For "a", a zero-width space and "b" with room for 1 column,
        // the prefix must be 4 bytes: stopping after the "a" would leave 1 + 0, which is not above
        // 1.
        EXPECT_GT(width + clusterAt(row.text, bytes, WidthRule::COLUMNS).columns, columns)
            << row.name << " columns " << columns << ": the next cluster fits too";
      }
    }
  }
}

TEST(IsAscii, AHighByteAnywhere) {
  EXPECT_TRUE(isAscii(""));
  // Lengths around the eight-byte chunks, with one high byte at each place.
  for (std::size_t size = 1; size <= 20; ++size) {
    std::string text(size, 'a');
    // 0x7F is the highest value that still counts as ASCII, and 0x80 below is the lowest that does
    // not, so the pair pins the limit from both sides.
    text[0] = '\x7f';
    EXPECT_TRUE(isAscii(text)) << "size " << size;
    for (std::size_t at = 0; at < size; ++at) {
      // A fresh copy for each position keeps exactly one high byte in the text; marks left from
      // earlier rounds would hide a position that is not looked at.
      std::string high = text;
      high[at] = '\x80';
      EXPECT_FALSE(isAscii(high)) << "size " << size << " high byte at " << at;
    }
  }
}

}  // namespace
}  // namespace orvex
