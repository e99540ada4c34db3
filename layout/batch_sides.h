// Passing the run-wide justification side from each queued batch of text
// blocks to the next (layout/text_block_queue.h). A justified block widens
// its lines from the side the blocks before it left, so a worker plans the
// blocks of its batch first, which needs no side, and sets each block once,
// from the side the run will be on when it comes. When the batch before is
// not set yet once a batch is planned, no thread waits: the batch is left
// planned, and the thread that sets the batch before, which then holds the
// side, sets it too (layout/batch_layout.h).
#pragma once

#include <mutex>
#include <optional>
#include <vector>

#include "layout/paragraph_plan.h"

namespace orvex {

struct TextBlockBatch;

// What a batch knows of its sides; guarded by the BatchSides that links it
// (none: a batch laid out alone, whose start side is `start`).
struct BatchSideLink {
  bool known = true;    // the side it begins on is known
  bool start = false;   // that side: true when lines widen from the right
  bool passed = false;  // it was set: the side it leaves is `end`
  bool end = false;
  bool left = false;               // planned before its side was known, left to be set
  TextBlockBatch* next = nullptr;  // the batch after it, to tell `end`
  class BatchSides* sides = nullptr;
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
  // `batch` is planned, into `plans`: returns true when the side it begins
  // on is known, for the caller to set it now; else false, and it is left
  // for the thread that passes it its side, with the plans (its `plans`),
  // while `plans` is given those of a batch left before and set since, or
  // none. Without a BatchSides linked, true.
  static bool planned(TextBlockBatch& batch, std::vector<ParagraphPlan>& plans);
  // `batch` is set and leaves the run on side `end` (or failed): returns
  // the batch after it when that one was left planned, for the caller to
  // set now, else null (whoever plans it next sets it). When `batch` was
  // left planned, its plans, cleared, are kept for a batch left later.
  static TextBlockBatch* pass(TextBlockBatch& batch, bool end);

 private:
  std::mutex mutex_;
  // The plans of batches that were left planned and are set, to be used
  // again rather than made anew.
  std::vector<std::vector<ParagraphPlan>> spares_;
};

}  // namespace orvex
