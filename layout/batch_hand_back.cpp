/*
 * Returns a batch's blocks to the run in order, either by picking from texts already laid out or
 * by laying each block out now, with state.justifyFromRight carried from one block to the next.
 */
#include "layout/batch_hand_back.h"

#include <exception>

#include "layout/text_block.h"

namespace orvex {

void handBackLaidBatch(const TextBlockBatch& batch, std::string& out, LayoutState& state,
                       Console& console) {
  std::size_t begins[2] = {0, 0};
  for (std::size_t k = 0; k < batch.laidOut; ++k) {
    const TextBlockBatch::Laid& laid = batch.laid[k];
    int side = laid.oneText ? 0 : state.justifyFromRight ? 1 : 0;
    out.append(batch.out[side], begins[side], laid.ends[side] - begins[side]);
    if (!laid.oneText) state.justifyFromRight = laid.sideAfter[side];
    // Both positions advance whichever side was used, as the next block may need the other: after
    // ends {3, 3} and {10, 3}, right-side text resumes at 3.
    begins[0] = laid.ends[0];
    begins[1] = laid.ends[1];
    if (!laid.messages.text.empty()) replay(laid.messages, console);
    out.append(batch.after[k].output);
    console.write(batch.after[k].console);
  }
  // Comes last, once the finished blocks and what follows them are out.
  if (batch.error) std::rethrow_exception(batch.error);
}

void layOutBatchInTurn(const TextBlockBatch& batch, std::string& out, LayoutState& state,
                       LayoutScratch& scratch, Console& console) {
  for (std::size_t k = 0; k < batch.blocks.size(); ++k) {
    appendJoinedTextBlock(out, *batch.blocks[k].format, batch.words(k), state, scratch,
                          console);
    out.append(batch.after[k].output);
    console.write(batch.after[k].console);
  }
}

}  // namespace orvex
