#include "layout/text_block_queue.h"

#include "layout/break_points.h"
#include "layout/text_block.h"
#include "toolkit/byte_scan.h"

namespace orvex {

namespace {

// A batch goes to a worker once it holds this many bytes of words.
constexpr std::size_t BATCH_BYTES = 32 << 10;
// A block of more words is laid out on the reading thread: nothing would
// run beside it, and a worker would copy its words and set it twice.
constexpr std::size_t LARGE_BLOCK = 1 << 20;
// Batches planned or being planned, per worker, before the reading thread
// waits for the oldest: enough to keep every worker busy, few enough to
// keep the memory small.
constexpr std::size_t BATCHES_PER_WORKER = 4;

}  // namespace

TextBlockQueue::TextBlockQueue(std::string& out, LayoutState& state, Console& console,
                               unsigned workers)
    : out_(out), state_(state), console_(console), workers_(workers) {}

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
  if (workers_ == 0 || !plansAhead(format) || words.text.size() > LARGE_BLOCK) {
    drain();
    appendJoinedTextBlock(out_, format, words, state_, console_);
    return;
  }
  if (open_ == nullptr) {
    if (free_.empty()) {
      batches_.push_back(std::make_unique<Batch>());
      free_.push_back(batches_.back().get());
    }
    open_ = free_.back();
    free_.pop_back();
  }
  Batch& batch = *open_;
  batch.blocks.push_back(Block{&format, std::string(styleTab), batch.text.size(),
                               words.text.size(), batch.slashes.size(),
                               words.slashes.size()});
  batch.text.insert(batch.text.end(), words.text.begin(), words.text.end());
  batch.text.resize(batch.text.size() + scan::SLACK);
  batch.slashes.insert(batch.slashes.end(), words.slashes.begin(), words.slashes.end());
  batch.after.emplace_back();
  if (batch.text.size() >= BATCH_BYTES) publish();
  appendPlanned(false);
}

void TextBlockQueue::print(std::string_view text) {
  std::string* after = nullptr;
  if (open_ != nullptr) {
    after = &open_->after.back();
  } else if (!published_.empty()) {
    after = &published_.back()->after.back();
  }
  if (after != nullptr) {
    after->append(text);
  } else {
    console_.out.rdbuf()->sputn(text.data(), static_cast<std::streamsize>(text.size()));
  }
}

void TextBlockQueue::drain() {
  if (open_ != nullptr) publish();
  appendPlanned(true);
}

void TextBlockQueue::publish() {
  if (threads_.empty()) {
    for (unsigned k = 0; k < workers_; ++k) threads_.emplace_back([this] { work(); });
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.push_back(open_);
  }
  ready_.notify_one();
  published_.push_back(open_);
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
    append(*front);
    front->blocks.clear();
    front->text.clear();
    front->slashes.clear();
    front->after.clear();
    front->laid.clear();
    front->out[0].clear();
    front->out[1].clear();
    front->error = nullptr;
    front->done.store(false, std::memory_order_relaxed);
    free_.push_back(front);
  }
}

void TextBlockQueue::append(Batch& batch) {
  if (batch.error) std::rethrow_exception(batch.error);
  std::size_t begins[2] = {0, 0};
  for (std::size_t k = 0; k < batch.blocks.size(); ++k) {
    const Laid& laid = batch.laid[k];
    int side = laid.oneText ? 0 : state_.justifyFromRight ? 1 : 0;
    out_.append(batch.out[side], begins[side], laid.ends[side] - begins[side]);
    if (!laid.oneText) state_.justifyFromRight = laid.sideAfter[side];
    begins[0] = laid.ends[0];
    begins[1] = laid.ends[1];
    if (!laid.messages.text.empty()) replay(laid.messages, console_);
    const std::string& after = batch.after[k];
    if (!after.empty()) {
      console_.out.rdbuf()->sputn(after.data(),
                                  static_cast<std::streamsize>(after.size()));
    }
  }
}

void TextBlockQueue::work() {
  Worker worker;
  for (;;) {
    Batch* batch = nullptr;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      ready_.wait(lock, [this] { return stop_ || !pending_.empty(); });
      if (stop_) return;
      batch = pending_.front();
      pending_.pop_front();
    }
    layOut(*batch, worker);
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
  Console& quiet = worker.quiet;
  batch.laid.resize(batch.blocks.size());
  for (std::size_t k = 0; k < batch.blocks.size(); ++k) {
    const Block& block = batch.blocks[k];
    const TextBlockFormat& format = *block.format;
    JoinedWords words{std::string_view(batch.text.data() + block.text, block.size),
                      std::span<const std::size_t>(batch.slashes.data() + block.slashes,
                                                   block.slashCount)};
    planTextBlock(format, words, block.styleTab, layout.wordBreaks,
                  layout.scratch.planning, plan);
    Laid& laid = batch.laid[k];
    // Only a justified block widens lines from one side or the other.
    int sides = format.align == Alignment::JUST ? 2 : 1;
    for (int side = 0; side < sides; ++side) {
      layout.justifyFromRight = side == 1;
      if (side == 0 && !plan.messages.empty()) {
        RecordingConsole recording;
        appendPlannedTextBlock(batch.out[0], format, plan, layout, recording.console());
        laid.messages = recording.record();
      } else {
        appendPlannedTextBlock(batch.out[side], format, plan, layout, quiet);
      }
      laid.ends[side] = batch.out[side].size();
      laid.sideAfter[side] = layout.justifyFromRight;
    }
    laid.oneText = sides == 1;
    if (laid.oneText) laid.ends[1] = batch.out[1].size();
  }
}

}  // namespace orvex
