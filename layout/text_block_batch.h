// Batches of text blocks: blocks handed to a worker together, so that a
// thread is woken once for many small blocks, each block with a copy of
// its words and what the reading thread queued after it; and the supply
// of batches, the one being filled and the ones whose memory is used
// again, so that a long run allocates for its first batches only.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "layout/batch_sides.h"
#include "layout/joined_words.h"
#include "layout/text_block_format.h"
#include "layout/worker_pool.h"
#include "toolkit/console.h"

namespace orvex {

struct TextBlockBatch : PoolJob {
  struct Block {
    const TextBlockFormat* format;
    std::size_t text;  // where its words begin in the batch's text
    std::size_t size;
    std::size_t slashes;  // where its backslash positions begin
    std::size_t slashCount;
  };
  // A block laid out: where its text ends in the batch's text, the side it
  // leaves the run on, and what it printed.
  struct Laid {
    std::size_t end;
    bool sideAfter;
    ConsoleRecord messages;
  };
  // What follows a block before the next: the reading thread's.
  struct After {
    std::string console;
    std::string output;
  };

  std::vector<Block> blocks;
  std::string styleTab;    // the same for all: a new style drains the queue
  std::vector<char> text;  // each block's words, then scan::SLACK bytes
  std::vector<std::size_t> slashes;
  std::vector<After> after;
  // Afters of an earlier use, emptied, whose memory the next blocks take:
  // most blocks queue a line or two of messages after them.
  std::vector<After> spareAfters;
  // The worker's: the blocks laid out, and their texts, one after another,
  // each set from the side the run is on when it comes.
  std::vector<Laid> laid;
  std::size_t laidOut = 0;  // how many blocks were laid out
  std::string out;
  std::exception_ptr error;  // what laying out the next block threw
  // The side it begins on and the one it leaves (layout/batch_sides.h),
  // and what the thread that waits for that side waits on.
  BatchSideLink sideLink;
  std::condition_variable sideTold;

  // The words of block `k`, as they were pushed.
  JoinedWords words(std::size_t k) const;
  // Adds the block of `format` with a copy of `words`, and an empty After.
  // When there is no memory for it, throws with the batch as it was.
  void add(const TextBlockFormat& format, JoinedWords words);
  // Empties the batch for another use, keeping its memory; only while no
  // thread holds it.
  void clear();
};

class BatchSupply {
 public:
  // The batch being filled; null when none is.
  TextBlockBatch* open() const { return open_; }
  // Adds the block to the batch being filled, first opening one for
  // `styleTab` (a used one when there is one) when none is. When there is
  // no memory for it, throws, the batch left as it was; a batch opened for
  // the block is given back.
  void add(const TextBlockFormat& format, JoinedWords words, std::string_view styleTab);
  // Returns the batch being filled, which no longer is.
  TextBlockBatch& close();
  // Empties `batch` and keeps it for another batch.
  void recycle(TextBlockBatch& batch);
  // Forgets the batch being filled without using it again.
  void dropOpen() { open_ = nullptr; }

 private:
  TextBlockBatch* open_ = nullptr;
  std::vector<TextBlockBatch*> free_;
  std::vector<std::unique_ptr<TextBlockBatch>> batches_;
};

}  // namespace orvex
