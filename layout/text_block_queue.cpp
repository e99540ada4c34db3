#include "layout/text_block_queue.h"

#include "layout/break_points.h"
#include "layout/text_block.h"
#include "toolkit/byte_scan.h"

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

JoinedWords wordsOf(const std::vector<char>& text,
                    const std::vector<std::size_t>& slashes, std::size_t at,
                    std::size_t size, std::size_t slashesAt, std::size_t slashCount) {
  return JoinedWords{
      std::string_view(text.data() + at, size),
      std::span<const std::size_t>(slashes.data() + slashesAt, slashCount)};
}

void printTo(Console& console, const std::string& text) {
  if (!text.empty()) {
    console.out.rdbuf()->sputn(text.data(), static_cast<std::streamsize>(text.size()));
  }
}

}  // namespace

TextBlockQueue::TextBlockQueue(std::string& out, LayoutState& state,
                               LayoutScratch& scratch, Console& console, unsigned workers)
    : out_(out), state_(state), scratch_(scratch), console_(console), workers_(workers) {}

TextBlockQueue::~TextBlockQueue() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  ready_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void TextBlockQueue::push(const TextBlockFormat& format, JoinedWords words,
                          std::string_view styleTab) {
  if (workers_ == 0 || !plansAhead(format) || words.text.size() > LARGE_BLOCK ||
      format.width > WIDE_BLOCK) {
    drain();
    appendJoinedTextBlock(out_, format, words, state_, scratch_, console_);
    return;
  }
  if (open_ != nullptr && open_->styleTab != styleTab) publish();
  if (open_ == nullptr) {
    if (free_.empty()) {
      batches_.push_back(std::make_unique<Batch>());
      free_.push_back(batches_.back().get());
    }
    free_.back()->styleTab.assign(styleTab);
    open_ = free_.back();
    free_.pop_back();
  }
  Batch& batch = *open_;
  const std::size_t blocks = batch.blocks.size();
  const std::size_t text = batch.text.size();
  const std::size_t slashes = batch.slashes.size();
  try {
    batch.blocks.push_back(
        Block{&format, text, words.text.size(), slashes, words.slashes.size()});
    batch.text.insert(batch.text.end(), words.text.begin(), words.text.end());
    batch.text.resize(batch.text.size() + scan::SLACK);
    batch.slashes.insert(batch.slashes.end(), words.slashes.begin(), words.slashes.end());
    batch.after.emplace_back();
  } catch (...) {
    // Out of memory: the batch is left as it was, without this block.
    batch.blocks.resize(blocks);
    batch.text.resize(text);
    batch.slashes.resize(slashes);
    batch.after.resize(blocks);
    if (blocks == 0) {
      open_ = nullptr;
      recycle(&batch);
      free_.push_back(&batch);
    }
    throw;
  }
  if (batch.text.size() >= BATCH_BYTES) publish();
  appendPlanned(false);
}

TextBlockQueue::After* TextBlockQueue::last() {
  if (open_ != nullptr) return &open_->after.back();
  if (!published_.empty()) return &published_.back()->after.back();
  return nullptr;
}

void TextBlockQueue::print(std::string_view text) {
  if (After* after = last()) {
    after->console.append(text);
  } else {
    console_.out.rdbuf()->sputn(text.data(), static_cast<std::streamsize>(text.size()));
  }
}

void TextBlockQueue::write(std::string_view text) {
  if (After* after = last()) {
    after->output.append(text);
  } else {
    out_.append(text);
  }
}

void TextBlockQueue::drain() {
  if (open_ != nullptr && published_.empty()) {
    // Nothing waits before it, so the side its blocks begin on is known.
    layOutOpen();
    return;
  }
  if (open_ != nullptr) publish();
  appendPlanned(true);
}

void TextBlockQueue::layOutOpen() {
  Batch* batch = open_;
  open_ = nullptr;
  for (std::size_t k = 0; k < batch->blocks.size(); ++k) {
    const Block& block = batch->blocks[k];
    appendJoinedTextBlock(out_, *block.format,
                          wordsOf(batch->text, batch->slashes, block.text, block.size,
                                  block.slashes, block.slashCount),
                          state_, scratch_, console_);
    out_.append(batch->after[k].output);
    printTo(console_, batch->after[k].console);
  }
  recycle(batch);
}

void TextBlockQueue::start() {
  started_ = true;
  try {
    while (threads_.size() < workers_) threads_.emplace_back([this] { work(); });
  } catch (const std::exception&) {
    // The system has no more threads to give (or no memory for them): the
    // ones started do the work, with this thread.
  }
  workers_ = static_cast<unsigned>(threads_.size());
}

void TextBlockQueue::publish() {
  if (!started_) start();
  published_.push_back(open_);
  try {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.push_back(open_);
  } catch (...) {
    // Still the batch being filled, and only that.
    published_.pop_back();
    throw;
  }
  ready_.notify_one();
  open_ = nullptr;
}

void TextBlockQueue::appendPlanned(bool all) {
  while (!published_.empty()) {
    Batch* front = published_.front();
    if (!front->done.load(std::memory_order_acquire)) {
      if (!all && published_.size() <= BATCHES_PER_WORKER * workers_) return;
      // Rather than wait, this thread lays out the oldest batch that no
      // worker has taken yet, until the front one is done.
      if (!helper_) helper_ = std::make_unique<Worker>();
      for (;;) {
        Batch* batch = nullptr;
        {
          std::unique_lock<std::mutex> lock(mutex_);
          if (front->done.load(std::memory_order_acquire)) break;
          if (pending_.empty()) {
            finished_.wait(
                lock, [front] { return front->done.load(std::memory_order_acquire); });
            break;
          }
          batch = pending_.front();
          pending_.pop_front();
        }
        layOut(*batch, *helper_);
      }
    }
    published_.pop_front();
    try {
      append(*front);
    } catch (...) {
      // The run ends at the block that failed: nothing after it is appended.
      abandon();
      throw;
    }
    recycle(front);
    free_.push_back(front);
  }
}

void TextBlockQueue::append(Batch& batch) {
  std::size_t begins[2] = {0, 0};
  for (std::size_t k = 0; k < batch.laidOut; ++k) {
    const Laid& laid = batch.laid[k];
    int side = laid.oneText ? 0 : state_.justifyFromRight ? 1 : 0;
    out_.append(batch.out[side], begins[side], laid.ends[side] - begins[side]);
    if (!laid.oneText) state_.justifyFromRight = laid.sideAfter[side];
    begins[0] = laid.ends[0];
    begins[1] = laid.ends[1];
    if (!laid.messages.text.empty()) replay(laid.messages, console_);
    out_.append(batch.after[k].output);
    printTo(console_, batch.after[k].console);
  }
  if (batch.error) std::rethrow_exception(batch.error);
}

void TextBlockQueue::abandon() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.clear();
  }
  // Not reused: a worker may still be laying one of them out.
  published_.clear();
  open_ = nullptr;
}

void TextBlockQueue::recycle(Batch* batch) {
  batch->blocks.clear();
  batch->text.clear();
  batch->slashes.clear();
  batch->after.clear();
  batch->laid.clear();
  batch->laidOut = 0;
  batch->out[0].clear();
  batch->out[1].clear();
  batch->error = nullptr;
  batch->done.store(false, std::memory_order_relaxed);
}

void TextBlockQueue::work() {
  std::unique_ptr<Worker> worker;
  try {
    worker = std::make_unique<Worker>();
  } catch (...) {
    // No memory to work with: the other threads take the batches.
    return;
  }
  for (;;) {
    Batch* batch = nullptr;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      ready_.wait(lock, [this] { return stop_ || !pending_.empty(); });
      if (stop_) return;
      batch = pending_.front();
      pending_.pop_front();
    }
    layOut(*batch, *worker);
  }
}

void TextBlockQueue::layOut(Batch& batch, Worker& worker) {
  try {
    layOutBlocks(batch, worker);
  } catch (...) {
    batch.error = std::current_exception();
  }
  {
    // Under the lock, so that a thread about to wait cannot miss it.
    std::lock_guard<std::mutex> lock(mutex_);
    batch.done.store(true, std::memory_order_release);
  }
  finished_.notify_all();
}

void TextBlockQueue::layOutBlocks(Batch& batch, Worker& worker) {
  LayoutState& layout = worker.layout;
  ParagraphPlan& plan = worker.plan;
  batch.laid.resize(batch.blocks.size());
  for (std::size_t k = 0; k < batch.blocks.size(); ++k) {
    const Block& block = batch.blocks[k];
    const TextBlockFormat& format = *block.format;
    planTextBlock(format,
                  wordsOf(batch.text, batch.slashes, block.text, block.size,
                          block.slashes, block.slashCount),
                  batch.styleTab, layout.wordBreaks, worker.scratch.optimal.planning,
                  plan);
    Laid& laid = batch.laid[k];
    // Only a justified block widens lines from one side or the other.
    int sides = format.align == Alignment::JUST ? 2 : 1;
    for (int side = 0; side < sides; ++side) {
      layout.justifyFromRight = side == 1;
      if (side == 0 && !plan.messages.empty()) {
        RecordingConsole recording;
        appendPlannedTextBlock(batch.out[0], format, plan, layout, worker.scratch,
                               recording.console());
        laid.messages = recording.record();
      } else {
        appendPlannedTextBlock(batch.out[side], format, plan, layout, worker.scratch,
                               worker.quiet);
      }
      laid.ends[side] = batch.out[side].size();
      laid.sideAfter[side] = layout.justifyFromRight;
    }
    laid.oneText = sides == 1;
    if (laid.oneText) laid.ends[1] = batch.out[1].size();
    batch.laidOut = k + 1;
  }
  plan.clear();
}

}  // namespace orvex
