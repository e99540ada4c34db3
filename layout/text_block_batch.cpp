/*
 * Packs the words of many blocks into shared buffers and cycles the batches through a supply.
 * Blocks refer to their words by offset, since the buffers may move as they grow. The supply owns
 * each batch for its lifetime, while the open pointer and the free list only borrow it, so a
 * dropped batch stays allocated.
 */
#include "layout/text_block_batch.h"

#include <new>
#include <utility>

#include "toolkit/byte_scan.h"

namespace orvex {

// The views last until the next add or clear. Backslash positions are copied unchanged, so they
// count from the block's own first byte, not the batch's.
JoinedWords TextBlockBatch::words(std::size_t k) const {
  const Block& block = blocks[k];
  return JoinedWords{
      std::string_view(text.data() + block.text, block.size),
      std::span<const std::size_t>(slashes.data() + block.slashes, block.slashCount)};
}

void TextBlockBatch::add(const TextBlockFormat& format, JoinedWords words) {
  const std::size_t blockCount = blocks.size();
  const std::size_t textSize = text.size();
  const std::size_t slashCount = slashes.size();
  try {
    blocks.push_back(
        Block{&format, textSize, words.text.size(), slashCount, words.slashes.size()});
    // After a first block of 10 bytes, the second starts at 10 + scan::SLACK.
    text.insert(text.end(), words.text.begin(), words.text.end());
    // The scans read up to scan::SLACK bytes past a block's words.
    text.resize(text.size() + scan::SLACK);
    slashes.insert(slashes.end(), words.slashes.begin(), words.slashes.end());
    if (spareAfters.empty()) {
      after.emplace_back();
    } else {
      after.push_back(std::move(spareAfters.back()));
      spareAfters.pop_back();
    }
  } catch (...) {
    // Each list shrinks to its old length, however far the additions got.
    blocks.resize(blockCount);
    text.resize(textSize);
    slashes.resize(slashCount);
    after.resize(blockCount);
    throw;
  }
}

void TextBlockBatch::clear() {
  blocks.clear();
  text.clear();
  slashes.clear();
  try {
    // Reserving first means the moves below need no allocation.
    spareAfters.reserve(spareAfters.size() + after.size());
    for (After& each : after) {
      each.console.clear();
      each.output.clear();
      spareAfters.push_back(std::move(each));
    }
  } catch (const std::bad_alloc&) {
    // Without room to keep them, the next blocks make their own.
  }
  after.clear();
  laid.clear();
  laidOut = 0;
  out.clear();
  error = nullptr;
  sideLink = BatchSideLink{};
  reset();
}

void BatchSupply::add(const TextBlockFormat& format, JoinedWords words,
                      std::string_view styleTab) {
  if (open_ == nullptr) {
    if (free_.empty()) {
      batches_.push_back(std::make_unique<TextBlockBatch>());
      free_.push_back(batches_.back().get());
    }
    // Set before the batch leaves the free list, so a failure here leaves none open.
    free_.back()->styleTab.assign(styleTab);
    open_ = free_.back();
    free_.pop_back();
  }
  try {
    open_->add(format, words);
  } catch (...) {
    // An open batch without blocks was opened by this very call.
    if (open_->blocks.empty()) recycle(close());
    throw;
  }
}

TextBlockBatch& BatchSupply::close() {
  TextBlockBatch& batch = *open_;
  open_ = nullptr;
  return batch;
}

void BatchSupply::recycle(TextBlockBatch& batch) {
  batch.clear();
  free_.push_back(&batch);
}

}  // namespace orvex
