/*
 * Hands a finished batch back and, when that throws, empties the three places where later blocks
 * wait before rethrowing.
 */
#include "layout/queue_recovery.h"

#include "layout/batch_hand_back.h"

namespace orvex {

void handBackOrEndRun(const TextBlockBatch& batch, QueuedBatches queued, std::string& out,
                      LayoutState& state, Console& console) {
  try {
    handBackLaidBatch(batch, out, state, console);
  } catch (...) {
    queued.pool.dropPending();
    queued.published.clear();
    queued.supply.dropOpen();
    throw;
  }
}

}  // namespace orvex
