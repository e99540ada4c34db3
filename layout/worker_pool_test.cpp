#include "layout/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <new>
#include <thread>
#include <vector>

namespace orvex {
namespace {

struct SumJob : PoolJob {
  int value = 0;
  int runs = 0;  // written by the one thread that runs it
  std::thread::id ranOn;
};

// Squares a job's value, as slowly as a small batch, and notes where.
class Squarer : public PoolRunner {
 public:
  void run(PoolJob& job) override {
    SumJob& sum = static_cast<SumJob&>(job);
    for (int k = 0; k < 2000; ++k) spin_.fetch_add(1, std::memory_order_relaxed);
    sum.value *= sum.value;
    ++sum.runs;
    sum.ranOn = std::this_thread::get_id();
  }

 private:
  std::atomic<int> spin_{0};
};

// Every job is run once and seen whole by the thread that waits for it,
// however many threads there are, those whose runner cannot be made
// (no memory) leaving the work to the others and to the waiting thread.
TEST(WorkerPool, RunsEveryJobOnce) {
  struct Row {
    unsigned threads;
    int failingRunners;  // the first threads to start get no runner
  } rows[] = {{0, 0}, {1, 0}, {3, 0}, {3, 2}, {2, 2}};
  for (const Row& row : rows) {
    std::atomic<int> made{0};
    std::vector<SumJob> jobs(300);
    {
      WorkerPool pool([&]() -> std::unique_ptr<PoolRunner> {
        if (made.fetch_add(1) < row.failingRunners) throw std::bad_alloc();
        return std::make_unique<Squarer>();
      });
      EXPECT_FALSE(pool.started());
      EXPECT_EQ(pool.start(row.threads), row.threads);
      EXPECT_TRUE(pool.started());
      for (std::size_t k = 0; k < jobs.size(); ++k) {
        jobs[k].value = static_cast<int>(k);
        pool.submit(jobs[k]);
      }
      Squarer here;
      for (std::size_t k = 0; k < jobs.size(); ++k) {
        pool.finish(jobs[k], here);
        ASSERT_TRUE(jobs[k].done());
        EXPECT_EQ(jobs[k].value, static_cast<int>(k * k))
            << row.threads << " threads, job " << k;
        EXPECT_EQ(jobs[k].runs, 1) << row.threads << " threads, job " << k;
        if (static_cast<int>(row.threads) == row.failingRunners) {
          EXPECT_EQ(jobs[k].ranOn, std::this_thread::get_id());
        }
      }
    }
  }
}

// A job made to run again is run again; jobs dropped before any thread
// took them never run.
TEST(WorkerPool, DroppedJobsAreNotRun) {
  WorkerPool pool([] { return std::make_unique<Squarer>(); });
  std::vector<SumJob> dropped(5);
  for (SumJob& job : dropped) pool.submit(job);
  pool.dropPending();
  SumJob job;
  job.value = 3;
  pool.submit(job);
  Squarer here;
  pool.finish(job, here);
  EXPECT_EQ(job.value, 9);
  job.reset();
  EXPECT_FALSE(job.done());
  pool.start(2);
  pool.submit(job);
  pool.finish(job, here);
  EXPECT_EQ(job.value, 81);
  EXPECT_EQ(job.runs, 2);
  for (const SumJob& d : dropped) EXPECT_EQ(d.runs, 0);
}

}  // namespace
}  // namespace orvex
