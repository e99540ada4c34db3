// Text blocks with optimal fill, laid out ahead on worker threads while the
// document is read on, and appended to the output in their turn: the output
// and the transcript are those of laying each block out as it comes. The
// queue puts the blocks in batches (layout/text_block_batch.h) that a pool
// of threads (layout/worker_pool.h) lays out (layout/batch_layout.h), each
// batch set from the justification side the batch before leaves
// (layout/batch_sides.h); the reading thread hands each batch back in
// document order (layout/batch_hand_back.h), and ends the run at a block
// that ran out of memory (layout/queue_recovery.h). When the workers fall
// behind, the reading thread lays batches out too rather than wait.
//
// Whoever uses the queue keeps that order: while blocks are queued, it
// appends nothing to the output and prints nothing but through print(),
// else it drains the queue first.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "language/shared_word_breaks.h"
#include "layout/batch_layout.h"
#include "layout/batch_sides.h"
#include "layout/joined_words.h"
#include "layout/layout_state.h"
#include "layout/text_block_batch.h"
#include "layout/text_block_format.h"
#include "layout/worker_pool.h"
#include "toolkit/console.h"

namespace orvex {

class TextBlockQueue {
 public:
  // Appends the blocks to `out`, sets them with `state`, prints their
  // messages to `console`; lays blocks out on this thread with `scratch`.
  // With no `workers`, nothing is ever queued: each block is laid out when
  // it is pushed. The threads start with the first batch that is handed to
  // them. A batch goes to them once it holds `batchBytes` bytes of words
  // (0: the usual size; tests make batches of a block or two).
  TextBlockQueue(std::string& out, LayoutState& state, LayoutScratch& scratch,
                 Console& console, unsigned workers, std::size_t batchBytes = 0);
  // Stops the workers; blocks still queued are dropped.
  ~TextBlockQueue();
  TextBlockQueue(const TextBlockQueue&) = delete;
  TextBlockQueue& operator=(const TextBlockQueue&) = delete;

  // Lays out the text block of `format` with `words`, as
  // appendJoinedTextBlock would, with the style's tab text `styleTab`: at
  // once when it is not planned ahead (plansAhead), or is large or wide,
  // or there are no workers, the queue drained first; else queued, its
  // words copied. `format` must stay as it is until the block is appended.
  // When there is no memory to queue it, throws with the queue as it was.
  void push(const TextBlockFormat& format, JoinedWords words, std::string_view styleTab);
  // Prints `text` to the console after the blocks queued so far.
  void print(std::string_view text);
  // Appends `text` to the output after the blocks queued so far.
  void write(std::string_view text);
  // Appends every block queued, in order. When laying one out threw, the
  // blocks before it are appended, the blocks after it dropped, and the
  // exception is thrown again.
  void drain();

 private:
  // Where what follows the blocks queued so far goes; null when none is.
  TextBlockBatch::After* last();
  // Hands the batch being filled to the workers, starting them first.
  void publish();
  // Hands back the batches at the front that are laid out; with `all`,
  // every batch, else only while too many wait. Rather than wait, lays
  // batches out on this thread.
  void handBackPlanned(bool all);

  std::string& out_;
  LayoutState& state_;
  LayoutScratch& scratch_;
  Console& console_;
  unsigned workers_;  // how many threads may run, then how many do
  std::size_t batchBytes_;

  // Members are destroyed last to first: the pool's threads stop before
  // the batches they may hold go.
  SharedWordBreaks sharedBreaks_;  // what the threads learn of words, for all
  BatchSupply batches_;
  BatchSides sides_;                       // from each batch to the next
  std::deque<TextBlockBatch*> published_;  // handed to the pool, in order
  std::unique_ptr<BatchLayout> helper_;    // for batches laid out on this thread
  WorkerPool pool_;
};

}  // namespace orvex
