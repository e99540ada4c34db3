// Handing the blocks of a batch back to the run in document order: the
// output and the transcript are those of laying each block out as it
// comes. For each block, in its turn, the text for the side the run is on
// is appended and the run takes the side the block leaves, the block's
// messages are printed again, pauses and all, then what the reading thread
// queued after it is appended and printed.
#pragma once

#include <string>

#include "layout/layout_scratch.h"
#include "layout/layout_state.h"
#include "layout/text_block_batch.h"
#include "toolkit/console.h"

namespace orvex {

// Hands back the blocks `batch` has laid out (layout/batch_layout.h) to
// `out`, `state.justifyFromRight` and `console`. When laying out a block of
// it threw, the blocks before it are handed back, the failed one's After
// is not, and the exception is thrown again.
void handBackLaidBatch(const TextBlockBatch& batch, std::string& out, LayoutState& state,
                       Console& console);

// Lays the blocks of `batch`, which no worker has seen, out on this thread
// with the run's `state` and this thread's `scratch`, each appended to
// `out` and printing to `console` as it comes, followed by its After. An
// exception from laying out a block ends it there.
void layOutBatchInTurn(const TextBlockBatch& batch, std::string& out, LayoutState& state,
                       LayoutScratch& scratch, Console& console);

}  // namespace orvex
