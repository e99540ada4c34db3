/*
 * Keeps output and console in document order: what lower layers printed is collected first, then
 * the new item goes to one queue or, where the work is done directly on out_ or console_, the
 * queue is drained before it. Text blocks outside containers go through the queue; other blocks
 * are appended on this thread after a drain. When checking, messages go to a vector, while the
 * output takes the same way.
 */
#include "reader/block_sink.h"

#include "layout/text_block.h"

namespace orvex {

BlockSink::BlockSink(std::string& out, LayoutState& layout, Console& console,
                     unsigned workers, LargeFillHint hint)
    : out_(out),
      layout_(layout),
      console_(console),
      queue_(out, layout, scratch_, console, workers) {
  scratch_.optimal.planning.tables.largeFill = hint;
}

// console_ is bound to laidOut_'s console, so laidOut_ has to be declared before console_ in the
// class. Zero workers keep the layout on this thread, which lets block() read laidOut_ right after
// a block.
BlockSink::BlockSink(std::string& out, LayoutState& layout,
                     std::vector<Message>& messages)
    : out_(out),
      layout_(layout),
      checked_(&messages),
      console_(laidOut_.console()),
      queue_(out, layout, scratch_, laidOut_.console(), 0) {}

void BlockSink::emitRecorded() {
  // Messages get the value line_ has now, not the one it had when they were printed, so collect()
  // has to come before at() moves on.
  for (const Message& message : messagesOf(recording_.take(), line_)) emit(message);
}

void BlockSink::emit(const Message& message) {
  if (checked_ != nullptr) {
    checked_->push_back(message);
    return;
  }
  if (message.pause) {
    // A pause waits for the user: everything before it is shown first.
    queue_.drain();
    print(message, console_);
  } else {
    queue_.print(message.text);
  }
}

void BlockSink::report(const Message& message) {
  collect();
  emit(message);
}

void BlockSink::progress(std::string_view text) {
  collect();
  if (checked_ == nullptr) queue_.print(text);
}

void BlockSink::write(std::string_view text) {
  collect();
  queue_.write(text);
}

void BlockSink::block(const BlockRecord& record) {
  collect();
  layOutBlock(record);
  if (checked_ != nullptr && !laidOut_.empty()) {
    // Nothing is queued when checking: what the layout printed is this
    // block's alone.
    for (const Message& message : messagesOf(laidOut_.take(), record.line)) {
      checked_->push_back(message);
    }
  }
}

void BlockSink::layOutBlock(const BlockRecord& record) {
  if (record.styleTab != layout_.styleTab) {
    // The blocks before are laid out with the tab text they were read with.
    queue_.drain();
    layout_.styleTab.assign(record.styleTab);
  }
  if (!record.containers.empty()) {
    blockInContainers(record);
    return;
  }
  if (record.kind == BlockKind::TEXT) {
    // Here or ahead on a worker thread.
    queue_.push(*record.text,
                record.markup ? record.words : JoinedWords{record.words.text, {}},
                record.styleTab);
    return;
  }
  queue_.drain();
  layOut(record, out_);
}

void BlockSink::flush() {
  collect();
  queue_.drain();
}

// Appends to the string it is given: out_ for a list or verbatim block, contained_ for a block in
// containers. Other text blocks are queued by layOutBlock(), so the TEXT case runs for contained
// ones only.
void BlockSink::layOut(const BlockRecord& record, std::string& out) {
  switch (record.kind) {
    case BlockKind::TEXT:
      appendJoinedTextBlock(
          out, *record.text,
          record.markup ? record.words : JoinedWords{record.words.text, {}}, layout_,
          scratch_, console_);
      break;
    case BlockKind::LIST:
      appendListBlock(out, *record.text, record.items, layout_, scratch_, console_,
                      record.markup);
      break;
    case BlockKind::VERB: appendVerbBlock(out, *record.verb, record.lines); break;
  }
}

void BlockSink::blockInContainers(const BlockRecord& record) {
  queue_.drain();
  contained_.clear();
  layOut(record, contained_);
  std::string_view laid = contained_;
  bool first = true;
  while (!laid.empty()) {
    std::size_t end = laid.find('\n');
    // `end` takes in the newline: in "one\ntwo\n" it is found at 3, so the piece is 4 long. A last
    // line without one takes what is left, so each pass shortens `laid`.
    end = end == std::string_view::npos ? laid.size() : end + 1;
    for (const ContainerMargin& container : record.containers) {
      out_.append(first ? container.first : container.rest);
    }
    out_.append(laid.substr(0, end));
    laid.remove_prefix(end);
    first = false;
  }
}

}  // namespace orvex
