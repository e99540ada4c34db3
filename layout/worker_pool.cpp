#include "layout/worker_pool.h"

#include <exception>
#include <utility>

namespace orvex {

WorkerPool::WorkerPool(std::function<std::unique_ptr<PoolRunner>()> makeRunner)
    : makeRunner_(std::move(makeRunner)) {}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  ready_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

unsigned WorkerPool::start(unsigned count) {
  started_ = true;
  try {
    while (threads_.size() < count) threads_.emplace_back([this] { work(); });
  } catch (const std::exception&) {
    // The system has no more threads to give (or no memory for them): the
    // ones started do the work, with the thread that waits.
  }
  return static_cast<unsigned>(threads_.size());
}

void WorkerPool::submit(PoolJob& job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.push_back(&job);
  }
  ready_.notify_one();
}

void WorkerPool::finish(const PoolJob& job, PoolRunner& runner) {
  while (!job.done()) {
    PoolJob* next = nullptr;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      if (job.done()) return;
      if (pending_.empty()) {
        finished_.wait(lock, [&job] { return job.done(); });
        return;
      }
      next = pending_.front();
      pending_.pop_front();
    }
    run(*next, runner);
  }
}

void WorkerPool::dropPending() {
  std::lock_guard<std::mutex> lock(mutex_);
  pending_.clear();
}

void WorkerPool::work() {
  std::unique_ptr<PoolRunner> runner;
  try {
    runner = makeRunner_();
  } catch (...) {
    // No memory to work with: the other threads take the jobs.
    return;
  }
  for (;;) {
    PoolJob* job = nullptr;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      ready_.wait(lock, [this] { return stop_ || !pending_.empty(); });
      if (stop_) return;
      job = pending_.front();
      pending_.pop_front();
    }
    run(*job, *runner);
  }
}

void WorkerPool::run(PoolJob& job, PoolRunner& runner) {
  runner.run(job);
  {
    // Under the lock, so that a thread about to wait cannot miss it.
    std::lock_guard<std::mutex> lock(mutex_);
    job.done_.store(true, std::memory_order_release);
  }
  finished_.notify_all();
}

}  // namespace orvex
