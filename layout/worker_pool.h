// A pool of threads that run jobs handed to them, each job once, and the
// thread that hands them out: it can run jobs no thread has taken yet
// rather than wait for one. The text block queue lays its batches out
// with it (layout/text_block_queue.h).
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace orvex {

// A piece of work for the pool; the one who hands it out owns it.
class PoolJob {
 public:
  PoolJob() = default;
  PoolJob(const PoolJob&) = delete;
  PoolJob& operator=(const PoolJob&) = delete;

  // Whether it was run; what running it wrote is then seen by the thread
  // that asks.
  bool done() const { return done_.load(std::memory_order_acquire); }
  // Makes it a job to run again; only while no thread holds it.
  void reset() { done_.store(false, std::memory_order_relaxed); }

 private:
  friend class WorkerPool;
  std::atomic<bool> done_ = false;
};

// What one thread runs jobs with: made on that thread, used by it alone.
class PoolRunner {
 public:
  virtual ~PoolRunner() = default;
  // Does the job's work. Must not throw: a job keeps its own failure.
  virtual void run(PoolJob& job) = 0;
};

class WorkerPool {
 public:
  // Each thread makes its runner with `makeRunner` when it starts; a
  // thread whose runner cannot be made (no memory) ends, and leaves the
  // jobs to the others.
  explicit WorkerPool(std::function<std::unique_ptr<PoolRunner>()> makeRunner);
  // Stops the threads once each is done with the job it runs; jobs not
  // taken are left as they are.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Starts threads up to `count` in all, as many as the system lets, and
  // returns how many run. Without any, jobs are run by whoever waits.
  unsigned start(unsigned count);
  // Whether start() was called.
  bool started() const { return started_; }
  // Hands `job` to the threads, after the jobs handed out before. Throws
  // when there is no memory to queue it, with nothing queued.
  void submit(PoolJob& job);
  // Returns once `job`, handed out before, is done: until then, this
  // thread runs with `runner` the oldest jobs no thread has taken, and
  // waits when there are none.
  void finish(const PoolJob& job, PoolRunner& runner);
  // Drops every job no thread has taken: none of them is run.
  void dropPending();

 private:
  void work();
  // Runs `job` and marks it done.
  void run(PoolJob& job, PoolRunner& runner);

  std::function<std::unique_ptr<PoolRunner>()> makeRunner_;
  bool started_ = false;
  std::mutex mutex_;
  std::condition_variable ready_;     // a job to run, or stop
  std::condition_variable finished_;  // a job done
  std::deque<PoolJob*> pending_;      // handed out, not yet taken
  bool stop_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace orvex
