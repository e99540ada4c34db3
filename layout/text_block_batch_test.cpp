// This binary replaces the global operator new, so that an allocation can
// be made to fail while a block is added.
#include "layout/text_block_batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "layout/joined_words.h"
#include "tests/support/failing_new.h"
#include "toolkit/byte_scan.h"

namespace orvex {
namespace {

using failing_new::countdown;

// Words as the reader joins them, kept with their backslash positions.
struct Words {
  std::vector<char> joined;
  std::vector<std::size_t> slashes;
  JoinedWords words;
  explicit Words(std::string_view text) : words(joinText(text, joined, slashes)) {}
};

// The batch's blocks, words and Afters, for comparing two states.
std::string show(const TextBlockBatch& batch) {
  std::string shown(batch.styleTab);
  shown.append("|").append(std::to_string(batch.text.size()));
  shown.append("|").append(std::to_string(batch.after.size()));
  for (std::size_t k = 0; k < batch.blocks.size(); ++k) {
    JoinedWords words = batch.words(k);
    shown.append("|").append(words.text);
    for (std::size_t at : words.slashes) shown.append(",").append(std::to_string(at));
  }
  return shown;
}

// A batch of `words` alone, opened for `styleTab`.
std::string alone(const TextBlockFormat& format, JoinedWords words,
                  std::string_view styleTab) {
  BatchSupply supply;
  supply.add(format, words, styleTab);
  return show(*supply.open());
}

const char* const TEXTS[] = {"one \\tab two", "", "three \\line four \\- five", "six"};

// Each block keeps its own words and backslash positions, and room for the
// scans to read past them; a cleared batch is empty and ready again.
TEST(TextBlockBatch, BlocksKeepTheirWords) {
  TextBlockFormat format;
  TextBlockBatch batch;
  for (const char* text : TEXTS) batch.add(format, Words(text).words);
  ASSERT_EQ(batch.blocks.size(), 4u);
  ASSERT_EQ(batch.after.size(), 4u);
  for (std::size_t k = 0; k < 4; ++k) {
    Words expected(TEXTS[k]);
    JoinedWords words = batch.words(k);
    EXPECT_EQ(words.text, expected.words.text) << k;
    EXPECT_TRUE(std::equal(words.slashes.begin(), words.slashes.end(),
                           expected.slashes.begin(), expected.slashes.end()))
        << k;
    EXPECT_GE(batch.text.size(), batch.blocks[k].text + words.text.size() + scan::SLACK);
    EXPECT_EQ(batch.blocks[k].format, &format);
  }
  batch.laidOut = 2;
  batch.out = "x";
  batch.sideLink.passed = true;
  batch.error = std::make_exception_ptr(std::bad_alloc());
  batch.clear();
  EXPECT_EQ(show(batch), "|0|0");
  EXPECT_EQ(batch.laidOut, 0u);
  EXPECT_TRUE(batch.out.empty());
  EXPECT_FALSE(batch.sideLink.passed);
  EXPECT_FALSE(batch.error);
  EXPECT_FALSE(batch.done());
}

// A block that cannot be added, at whichever allocation it runs out of
// memory, leaves the batch as it was; a batch opened for it alone is given
// back, and the next block starts a batch as if none had been opened.
TEST(TextBlockBatch, FailedAddLeavesTheBatchAsItWas) {
  TextBlockFormat format;
  const Words words(TEXTS[2]);
  bool failedOnce = false;
  for (long failAt = 0;; ++failAt) {
    BatchSupply supply;
    supply.add(format, Words(TEXTS[0]).words, "--");
    TextBlockBatch& open = *supply.open();
    const std::string before = show(open);
    countdown.store(failAt);
    try {
      supply.add(format, words.words, "--");
    } catch (const std::bad_alloc&) {
      countdown.store(-1);
      failedOnce = true;
      EXPECT_EQ(show(open), before) << "allocation " << failAt;
      ASSERT_EQ(supply.open(), &open);
      continue;
    }
    countdown.store(-1);
    EXPECT_EQ(open.blocks.size(), 2u);
    break;
  }
  EXPECT_TRUE(failedOnce);
  for (long failAt = 0;; ++failAt) {
    BatchSupply supply;
    countdown.store(failAt);
    try {
      supply.add(format, words.words, "==");
    } catch (const std::bad_alloc&) {
      countdown.store(-1);
      EXPECT_EQ(supply.open(), nullptr) << "allocation " << failAt;
      supply.add(format, words.words, "++");
      EXPECT_EQ(show(*supply.open()), alone(format, words.words, "++"));
      continue;
    }
    countdown.store(-1);
    EXPECT_EQ(show(*supply.open()), alone(format, words.words, "=="));
    break;
  }
}

// The memory of a batch handed back is used again for the next one.
TEST(TextBlockBatch, SupplyUsesBatchesAgain) {
  TextBlockFormat format;
  BatchSupply supply;
  EXPECT_EQ(supply.open(), nullptr);
  supply.add(format, Words(TEXTS[0]).words, "--");
  TextBlockBatch* first = supply.open();
  supply.add(format, Words(TEXTS[3]).words, "--");
  EXPECT_EQ(supply.open(), first);
  TextBlockBatch& closed = supply.close();
  EXPECT_EQ(supply.open(), nullptr);
  supply.add(format, Words(TEXTS[3]).words, "==");
  TextBlockBatch* second = supply.open();
  EXPECT_NE(second, first);
  supply.recycle(closed);
  supply.recycle(supply.close());
  supply.add(format, Words(TEXTS[0]).words, "..");
  EXPECT_EQ(show(*supply.open()), alone(format, Words(TEXTS[0]).words, ".."));
  EXPECT_TRUE(supply.open() == first || supply.open() == second);
  // What was queued after a block goes, its memory stays for the next.
  TextBlockBatch& used = *supply.open();
  used.after[0] = {std::string(100, 'c'), std::string(200, 'o')};
  const char* console = used.after[0].console.data();
  const char* output = used.after[0].output.data();
  supply.recycle(supply.close());
  supply.add(format, Words(TEXTS[3]).words, "--");
  ASSERT_EQ(supply.open(), &used);
  EXPECT_EQ(show(used), alone(format, Words(TEXTS[3]).words, "--"));
  EXPECT_EQ(used.after[0].console, "");
  EXPECT_EQ(used.after[0].output, "");
  EXPECT_EQ(used.after[0].console.data(), console);
  EXPECT_EQ(used.after[0].output.data(), output);
}

}  // namespace
}  // namespace orvex
