// Text blocks with optimal fill, laid out ahead on worker threads while the
// document is read on, and appended to the output in their turn. Choosing
// a paragraph's breaks is the costly part of optimal fill and needs nothing
// of the run (layout/text_block.h), so it can run ahead. Setting the lines
// depends on the run-wide side from which justified lines are widened, which
// only the blocks before tell: so a worker sets a justified block from
// either side, and the reading thread appends the text for the side the run
// is on, takes the side the block leaves, and prints the block's messages
// (pauses and all), in the order the blocks came. The output and the
// transcript are those of laying each block out as it comes. When the
// workers fall behind, the reading thread lays batches out too rather than
// wait.
//
// Whoever uses the queue keeps that order: while blocks are queued, it
// appends nothing to the output and prints nothing but through print(),
// else it drains the queue first.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "layout/joined_words.h"
#include "layout/layout_scratch.h"
#include "layout/layout_state.h"
#include "layout/paragraph_plan.h"
#include "layout/text_block_format.h"
#include "toolkit/console.h"

namespace orvex {

class TextBlockQueue {
 public:
  // Appends the blocks to `out`, sets them with `state`, prints their
  // messages to `console`; lays blocks out on this thread with `scratch`. With no
  // `workers`, nothing is ever queued: each block is laid out when it is pushed. The
  // threads start with the first block that is queued.
  TextBlockQueue(std::string& out, LayoutState& state, LayoutScratch& scratch,
                 Console& console, unsigned workers);
  // Stops the workers; blocks still queued are dropped.
  ~TextBlockQueue();
  TextBlockQueue(const TextBlockQueue&) = delete;
  TextBlockQueue& operator=(const TextBlockQueue&) = delete;

  // Whether nothing waits to be appended.
  bool empty() const { return open_ == nullptr && published_.empty(); }
  // Lays out the text block of `format` with `words`, as
  // appendJoinedTextBlock would, with the style's tab text `styleTab`: at
  // once when it is not planned ahead (plansAhead), or is large or wide,
  // or there are no workers, the queue drained first; else queued, its
  // words copied. `format` must stay as it is until the block is appended.
  void push(const TextBlockFormat& format, JoinedWords words, std::string_view styleTab);
  // Prints `text` to the console after the blocks queued so far.
  void print(std::string_view text);
  // Appends `text` to the output after the blocks queued so far.
  void write(std::string_view text);
  // Appends every block queued, in order. When laying one out threw, the
  // blocks before it are appended and the exception is thrown again.
  void drain();

 private:
  struct Block {
    const TextBlockFormat* format;
    std::size_t text;  // where its words begin in the batch's text
    std::size_t size;
    std::size_t slashes;  // where its backslash positions begin
    std::size_t slashCount;
  };
  // A block laid out: where its text ends in the batch's text for each
  // side the run may be on when the block begins (the same text for both
  // when the block justifies nothing), the side it leaves, and what it
  // printed.
  struct Laid {
    std::size_t ends[2];
    bool sideAfter[2];
    bool oneText;  // the text for the left side serves both
    ConsoleRecord messages;
  };
  // What follows a block before the next: the reading thread's.
  struct After {
    std::string console;
    std::string output;
  };
  // Blocks handed to a worker together, so that a thread is woken once for
  // many small blocks.
  struct Batch {
    std::vector<Block> blocks;
    std::string styleTab;    // the same for all: a new style drains the queue
    std::vector<char> text;  // each block's words, then scan::SLACK bytes
    std::vector<std::size_t> slashes;
    std::vector<After> after;
    // A worker's: the blocks laid out, and their texts, one after another,
    // for a run on the left side and on the right.
    std::vector<Laid> laid;
    std::size_t laidOut = 0;  // how many blocks were laid out
    std::string out[2];
    std::atomic<bool> done = false;
    std::exception_ptr error;  // what laying out the next block threw
  };
  // What a thread lays blocks out with: a layout state of its own (its
  // break cache), its scratch, a plan, and a console for blocks without
  // messages, which prints nothing.
  struct Worker {
    LayoutState layout;
    LayoutScratch scratch;
    ParagraphPlan plan;
    std::ostream nowhere{nullptr};
    Console quiet{nowhere};
  };

  // Where what follows the blocks queued so far goes; null when none is.
  After* last();
  // Starts the workers, as many as the system lets it.
  void start();
  void publish();
  // Appends the batches at the front that are laid out; with `all`, every
  // batch, else only while too many wait. Rather than wait, lays batches
  // out on this thread.
  void appendPlanned(bool all);
  void append(Batch& batch);
  // Lays the blocks of the batch being filled out on this thread, once, as
  // they come, the side being known.
  void layOutOpen();
  void recycle(Batch* batch);
  // Drops every block queued, after one failed.
  void abandon();

  void work();
  // Plans and sets every block of `batch`, then marks it done.
  void layOut(Batch& batch, Worker& worker);
  void layOutBlocks(Batch& batch, Worker& worker);

  std::string& out_;
  LayoutState& state_;
  LayoutScratch& scratch_;
  Console& console_;
  unsigned workers_;

  // The reading thread's.
  Batch* open_ = nullptr;  // the batch being filled
  std::deque<Batch*> published_;
  std::vector<Batch*> free_;
  std::vector<std::unique_ptr<Batch>> batches_;
  std::unique_ptr<Worker> helper_;  // for batches laid out on this thread
  bool started_ = false;            // whether the workers were started

  std::mutex mutex_;
  std::condition_variable ready_;     // a batch to plan, or stop
  std::condition_variable finished_;  // a batch planned
  std::deque<Batch*> pending_;        // published, not yet taken by a worker
  bool stop_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace orvex
