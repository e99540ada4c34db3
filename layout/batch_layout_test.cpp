#include "layout/batch_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/joined_words.h"
#include "layout/text_block.h"
#include "tests/support/layout_run.h"
#include "tests/support/test_console.h"

namespace orvex {
namespace {

TextBlockFormat optimal(int32_t width, Alignment align) {
  TextBlockFormat format = plain(width, align);
  format.fill = Fill::OPTIMAL;
  format.leftin = {"> "};
  return format;
}

// Each block's text for a side is the text of laying it out alone from
// that side, the side it leaves is the one laying it out leaves, and its
// messages print, pauses and all, what laying it out prints.
TEST(BatchLayout, EachSideIsTheTextOfLayingOutFromIt) {
  const std::vector<TextBlockFormat> formats = {
      optimal(24, Alignment::JUST), optimal(20, Alignment::LEFT),
      optimal(18, Alignment::JUST), optimal(30, Alignment::CENTER)};
  const char* const texts[] = {
      "a few words to fill several lines of a justified block \\tab with a tab",
      "the ragged block has its own lines \\line and a forced end",
      "justified again, with aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa too big a word",
      "",
      "one more justified block of words that fill it to the end of lines",
  };
  const std::size_t formatOf[] = {0, 1, 2, 3, 0};
  TextBlockBatch batch;
  batch.styleTab = "--";
  std::vector<char> joined;
  std::vector<std::size_t> slashes;
  for (std::size_t k = 0; k < std::size(texts); ++k) {
    batch.add(formats[formatOf[k]], joinText(texts[k], joined, slashes));
  }
  BatchLayout layout;
  layout.run(batch);
  ASSERT_FALSE(batch.error);
  ASSERT_EQ(batch.laidOut, std::size(texts));
  std::size_t begins[2] = {0, 0};
  for (std::size_t k = 0; k < std::size(texts); ++k) {
    const TextBlockBatch::Laid& laid = batch.laid[k];
    const TextBlockFormat& format = *batch.blocks[k].format;
    EXPECT_EQ(laid.oneText, format.align != Alignment::JUST) << k;
    for (int side = 0; side < 2; ++side) {
      Layout direct;
      direct.state.styleTab = "--";
      direct.state.justifyFromRight = side == 1;
      std::string text;
      appendJoinedTextBlock(text, format, batch.words(k), direct.state, direct.scratch,
                            direct.console.console);
      int from = laid.oneText ? 0 : side;
      EXPECT_EQ(batch.out[from].substr(begins[from], laid.ends[from] - begins[from]),
                text)
          << "block " << k << ", side " << side;
      if (!laid.oneText) {
        EXPECT_EQ(laid.sideAfter[side], direct.state.justifyFromRight) << k;
      }
      TestConsole replayed;
      replay(laid.messages, replayed.console);
      EXPECT_EQ(replayed.text(), direct.console.text()) << k;
      EXPECT_EQ(replayed.pauses(), direct.console.pauses()) << k;
    }
    if (laid.oneText) {
      EXPECT_EQ(laid.ends[1], begins[1]) << k;
    }
    begins[0] = laid.ends[0];
    begins[1] = laid.ends[1];
  }
  EXPECT_FALSE(batch.laid[2].messages.pauses.empty());
}

}  // namespace
}  // namespace orvex
