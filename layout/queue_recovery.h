// How the text block queue ends a run that runs out of memory while blocks
// are queued: the run ends at the block that failed, as it would have had
// each block been laid out as it came. What came before that block is
// appended and printed first, every block after it is dropped, and the
// exception is thrown again, for the run to end with it.
#pragma once

#include <deque>
#include <string>

#include "layout/layout_state.h"
#include "layout/text_block_batch.h"
#include "layout/worker_pool.h"
#include "toolkit/console.h"

namespace orvex {

// Everything queued after the batch being handed back.
struct QueuedBatches {
  WorkerPool& pool;
  std::deque<TextBlockBatch*>& published;  // in document order
  BatchSupply& supply;
};

// Hands `batch` back with handBackLaidBatch (layout/batch_hand_back.h);
// it is done and no longer among `queued.published`. When that throws
// (laying out one of its blocks failed, or there is no memory to append
// it) drops every block queued after it: the pool's jobs not taken, the
// published batches and the batch being filled, none of them used again,
// for a worker may still hold one; then throws the exception again.
void handBackOrEndRun(const TextBlockBatch& batch, QueuedBatches queued, std::string& out,
                      LayoutState& state, Console& console);

}  // namespace orvex
