// The one place that writes a run's output and its messages: readers hand
// it block records (reader/block_record.h), messages, progress lines and
// output text between blocks, in document order, and it keeps that order
// in the output and on the console whether a block is laid out at once or
// ahead on worker threads (layout/text_block_queue.h). A reader writes to
// neither but through the sink; what lower layers print while a reader
// uses them goes to the sink's messages() console and comes out in its
// turn, so the order holds by construction.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "layout/joined_words.h"
#include "layout/layout_scratch.h"
#include "layout/layout_state.h"
#include "layout/text_block_queue.h"
#include "reader/block_record.h"
#include "toolkit/console.h"
#include "toolkit/message.h"

namespace orvex {

class BlockSink {
 public:
  // Appends to `out`, lays text out with `layout` (its tab text and its
  // justification side, taken and left there), prints to `console`. Text
  // blocks with optimal fill are laid out ahead on `workers` threads; with
  // none, every block is laid out when it comes. `hint`, when not null, is
  // told about the large tables of a large block laid out on this thread.
  BlockSink(std::string& out, LayoutState& layout, Console& console, unsigned workers,
            LargeFillHint hint = nullptr);
  // A sink that checks instead of showing: every ERROR and WARNING, and
  // every other message, is appended to `messages` as a record about its
  // source line, nothing is printed, progress lines are dropped and nothing
  // pauses. What laying a block out prints becomes messages about the
  // block's line. Every block is laid out when it comes, on this thread;
  // `out` still gets the output, for whoever wants to look at it.
  BlockSink(std::string& out, LayoutState& layout, std::vector<Message>& messages);
  BlockSink(const BlockSink&) = delete;
  BlockSink& operator=(const BlockSink&) = delete;

  // The console for what lower layers print while a reader uses them
  // (parsing a command, loading a block's settings): it shows nothing
  // itself; what it holds comes out as messages about the line given by
  // at(), before whatever the sink is handed next.
  Console& messages() { return recording_.console(); }
  // The source line the reader is on, for the messages printed to
  // messages() from now on.
  void at(uint64_t line) { line_ = line; }
  // Takes what was printed to messages() so far as messages about that
  // line; every other call does so first, so a reader calls it only to tie
  // messages to the line that caused them.
  void collect() {
    if (!recording_.empty()) emitRecorded();
  }

  // Prints `message` after everything before it.
  void report(const Message& message);
  // Prints a progress line ("Loading format block ...") after everything
  // before it.
  void progress(std::string_view text);
  // Appends `text` to the output after the blocks before it ("\line"
  // between blocks, the filter's empty lines).
  void write(std::string_view text);
  // Lays the block out and appends it, now or ahead on a worker; prints its
  // messages in its turn. A block in containers is laid out now and every
  // line it gives gets the containers' margins.
  void block(const BlockRecord& record);
  // Appends and prints everything handed over so far: the output then holds
  // it all. When laying a block out threw, what came before it is appended
  // and printed and the exception is thrown again.
  void flush();

 private:
  void emitRecorded();
  void emit(const Message& message);
  void layOut(const BlockRecord& record, std::string& out);
  void blockInContainers(const BlockRecord& record);
  void layOutBlock(const BlockRecord& record);

  std::string& out_;
  LayoutState& layout_;
  // Where laying blocks out prints when checking; unused otherwise.
  RecordingConsole laidOut_;
  std::vector<Message>* checked_ = nullptr;  // the messages, when checking
  Console& console_;
  RecordingConsole recording_;
  uint64_t line_ = 0;
  LayoutScratch scratch_;  // for the blocks laid out on this thread
  TextBlockQueue queue_;
  std::string contained_;  // a block in containers, before its margins
};

}  // namespace orvex
