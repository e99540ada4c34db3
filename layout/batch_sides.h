// Passing the run-wide justification side from each queued batch of text
// blocks to the next (layout/text_block_queue.h). A justified block widens
// its lines from the side the blocks before it left, so a worker plans the
// blocks of its batch first, which needs no side, then waits for the side
// the batch before leaves, and sets each block once, from the side the run
// will be on when it comes. Batches are taken by the pool's threads in the
// order they are handed out, so the oldest batch not yet set always knows
// its side, and a thread waits only for a batch that another thread
// holds: none waits for ever. (A worker whose batch before may still be
// planning sets its batch from the left meanwhile, for the side it leaves,
// layout/batch_layout.h.)
#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>

namespace orvex {

struct TextBlockBatch;

// What a batch knows of its sides; guarded by the BatchSides that links it
// (none: a batch laid out alone, whose start side is `start`).
struct BatchSideLink {
  bool known = true;    // the side it begins on is known
  bool start = false;   // that side: true when lines widen from the right
  bool passed = false;  // it was set: the side it leaves is `end`
  bool end = false;
  bool planned = false;            // its blocks are planned
  bool beforePlanned = false;      // the batch before's blocks are planned
  TextBlockBatch* next = nullptr;  // the batch after it, to tell `end`
  class BatchSides* sides = nullptr;
  // While a thread waits for its side: the batches waited for before and
  // after it, for cancel() to wake every waiting thread.
  TextBlockBatch* waitingBefore = nullptr;
  TextBlockBatch* waitingAfter = nullptr;
};

class BatchSides {
 public:
  // Links `batch`, about to be handed to the workers, to `before`, the
  // batch handed out right before it and not yet handed back (null: none,
  // the run is then on side `runSide`).
  void link(TextBlockBatch* before, TextBlockBatch& batch, bool runSide);
  // Undoes link(before, batch, ...) for a batch that could not be handed
  // out after all.
  void unlink(TextBlockBatch* before, TextBlockBatch& batch);
  // The side `batch` begins on when it is known already, else nullopt.
  static std::optional<bool> knownStart(TextBlockBatch& batch);
  // `batch` is planned: returns true when it is to be set only from its
  // own side (awaitStart), as that side is known or the batch before is
  // planned too, so that the wait is for that batch to be set, or to learn
  // its own side the same way; false when the batch before may still be
  // planning, so that setting `batch` from a guess meanwhile is worth it.
  // Without a BatchSides linked, true.
  static bool planned(TextBlockBatch& batch);
  // The side `batch` begins on, once the batch before it is set; nullopt
  // when the queue gives up waiting (cancel()). Without a BatchSides
  // linked, its own start side at once.
  static std::optional<bool> awaitStart(TextBlockBatch& batch);
  // `batch` leaves the run on side `end` (or failed): the batch after it
  // may be set.
  static void pass(TextBlockBatch& batch, bool end);
  // Wakes every thread that waits, for good: the queue ends.
  void cancel();

 private:
  // Each waiting thread waits on its own batch's condition (sideTold), so
  // that telling a batch its side wakes the one thread that waits for it,
  // not all of them.
  void startWaiting(TextBlockBatch& batch);
  void stopWaiting(TextBlockBatch& batch);

  std::mutex mutex_;
  TextBlockBatch* waiting_ = nullptr;  // the batches waited for, newest first
  bool cancelled_ = false;
};

}  // namespace orvex
