#include "layout/queue_recovery.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>

#include "tests/support/test_console.h"

namespace orvex {
namespace {

// Counts the jobs it runs.
class Counter : public PoolRunner {
 public:
  void run(PoolJob&) override { ++runs; }
  int runs = 0;
};

// A batch laid out by a worker whose second block ran out of memory.
void layOutFailing(TextBlockBatch& batch, bool fails) {
  TextBlockFormat format;
  batch.add(format, {});
  batch.add(format, {});
  batch.out = "first|";
  batch.laid.resize(1);
  batch.laid[0] = {6, false, {}};
  batch.laidOut = 1;
  batch.after[0] = {"<c0>", "<o0>"};
  batch.after[1] = {"<c1>", "<o1>"};
  if (fails) {
    batch.error = std::make_exception_ptr(std::bad_alloc());
  } else {
    batch.laid.resize(2);
    batch.laid[1] = {6, false, {}};
    batch.laidOut = 2;
  }
}

// A batch that failed ends the run at the failed block: what came before is
// appended and printed, every block queued after it (published, waiting for
// a worker, or in the batch being filled) is dropped, and the exception is
// thrown again. A batch that did not fail leaves the rest queued.
TEST(HandBackOrEndRun, AFailedBlockDropsEveryBlockAfterIt) {
  for (bool fails : {true, false}) {
    TextBlockFormat format;
    WorkerPool pool([] { return std::make_unique<Counter>(); });
    BatchSupply supply;
    std::deque<TextBlockBatch*> published;
    for (int k = 0; k < 3; ++k) {
      supply.add(format, {}, "--");
      if (k < 2) {
        published.push_back(&supply.close());
        pool.submit(*published.back());
      }
    }
    TextBlockBatch batch;
    layOutFailing(batch, fails);
    std::string out;
    LayoutState state;
    TestConsole console;
    auto handBack = [&] {
      handBackOrEndRun(batch, {pool, published, supply}, out, state, console.console);
    };
    if (fails) {
      EXPECT_THROW(handBack(), std::bad_alloc);
      EXPECT_EQ(out, "first|<o0>");
      EXPECT_EQ(console.text(), "<c0>");
    } else {
      handBack();
      EXPECT_EQ(out, "first|<o0><o1>");
      EXPECT_EQ(console.text(), "<c0><c1>");
    }
    EXPECT_EQ(published.size(), fails ? 0u : 2u);
    EXPECT_EQ(supply.open() == nullptr, fails);
    // The jobs still waiting are run before a new one: none when dropped.
    PoolJob next;
    pool.submit(next);
    Counter here;
    pool.finish(next, here);
    EXPECT_EQ(here.runs, fails ? 1 : 3);
  }
}

}  // namespace
}  // namespace orvex
