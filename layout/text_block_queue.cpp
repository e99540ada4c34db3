#include "layout/text_block_queue.h"

#include "layout/batch_hand_back.h"
#include "layout/queue_recovery.h"
#include "layout/text_block.h"

namespace orvex {

namespace {

// A batch goes to a worker once it holds this many bytes of words.
#ifdef ORVEX_SMALL_BATCHES
constexpr std::size_t BATCH_BYTES = 64;
#else
constexpr std::size_t BATCH_BYTES = 32 << 10;
#endif
// A block of more words is laid out on the reading thread: nothing would
// run beside it, and a worker would copy its words and set it twice.
constexpr std::size_t LARGE_BLOCK = 1 << 20;
// A block wider than this is laid out on the reading thread too: a worker
// would keep memory for such lines to the end of the run, and the block's
// text twice until it is appended.
constexpr int32_t WIDE_BLOCK = 4096;
// Batches laid out or being laid out, per worker, before the reading
// thread lays out or waits for the oldest: enough to keep every worker
// busy, few enough to keep the memory small.
constexpr std::size_t BATCHES_PER_WORKER = 4;

}  // namespace

TextBlockQueue::TextBlockQueue(std::string& out, LayoutState& state,
                               LayoutScratch& scratch, Console& console, unsigned workers,
                               std::size_t batchBytes)
    : out_(out),
      state_(state),
      scratch_(scratch),
      console_(console),
      workers_(workers),
      batchBytes_(batchBytes == 0 ? BATCH_BYTES : batchBytes),
      pool_([this] { return std::make_unique<BatchLayout>(&sharedBreaks_); }) {}

TextBlockQueue::~TextBlockQueue() {
  // A worker may wait for the side of a batch that is never set.
  sides_.cancel();
}

void TextBlockQueue::push(const TextBlockFormat& format, JoinedWords words,
                          std::string_view styleTab) {
  if (workers_ == 0 || !plansAhead(format) || words.text.size() > LARGE_BLOCK ||
      format.width > WIDE_BLOCK) {
    drain();
    appendJoinedTextBlock(out_, format, words, state_, scratch_, console_);
    return;
  }
  if (batches_.open() != nullptr && batches_.open()->styleTab != styleTab) publish();
  batches_.add(format, words, styleTab);
  if (batches_.open()->text.size() >= batchBytes_) publish();
  handBackPlanned(false);
}

TextBlockBatch::After* TextBlockQueue::last() {
  if (TextBlockBatch* open = batches_.open()) return &open->after.back();
  if (!published_.empty()) return &published_.back()->after.back();
  return nullptr;
}

void TextBlockQueue::print(std::string_view text) {
  if (TextBlockBatch::After* after = last()) {
    after->console.append(text);
  } else {
    console_.write(text);
  }
}

void TextBlockQueue::write(std::string_view text) {
  if (TextBlockBatch::After* after = last()) {
    after->output.append(text);
  } else {
    out_.append(text);
  }
}

void TextBlockQueue::drain() {
  if (batches_.open() != nullptr && published_.empty()) {
    // Nothing waits before it, so the side its blocks begin on is known.
    TextBlockBatch& batch = batches_.close();
    layOutBatchInTurn(batch, out_, state_, scratch_, console_);
    batches_.recycle(batch);
    return;
  }
  if (batches_.open() != nullptr) publish();
  handBackPlanned(true);
}

void TextBlockQueue::publish() {
  if (!pool_.started()) workers_ = pool_.start(workers_);
  TextBlockBatch& batch = *batches_.open();
  TextBlockBatch* before = published_.empty() ? nullptr : published_.back();
  sides_.link(before, batch, state_.justifyFromRight);
  try {
    published_.push_back(&batch);
  } catch (...) {
    sides_.unlink(before, batch);
    throw;
  }
  try {
    pool_.submit(batch);
  } catch (...) {
    // Still the batch being filled, and only that.
    published_.pop_back();
    sides_.unlink(before, batch);
    throw;
  }
  batches_.close();
}

void TextBlockQueue::handBackPlanned(bool all) {
  while (!published_.empty()) {
    TextBlockBatch& front = *published_.front();
    if (!front.done()) {
      if (!all && published_.size() <= BATCHES_PER_WORKER * workers_) return;
      if (!helper_) helper_ = std::make_unique<BatchLayout>(&sharedBreaks_);
      pool_.finish(front, *helper_);
    }
    published_.pop_front();
    handBackOrEndRun(front, {pool_, published_, batches_}, out_, state_, console_);
    batches_.recycle(front);
  }
}

}  // namespace orvex
