/*
 * Tests the simulator's Scheduler against a VirtualClock. After queues a callback for a delay
 * measured on that clock, and nothing runs until Advance moves virtual time to its deadline.
 * WaitIdle blocks until the scheduler has run everything that is due. Callbacks run on the
 * scheduler's thread while the test reads the results, so the fixture records values under a
 * mutex.
 */
#include "sim/Scheduler.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <mutex>
#include <vector>

namespace camsim {
namespace {

class SchedulerTest : public ::testing::Test {
 protected:
  void Record(int value) {
    std::lock_guard lock(m_mutex);
    m_ran.push_back(value);
  }
  // Returns a copy, so the caller can inspect the results without holding the lock.
  std::vector<int> Ran() {
    std::lock_guard lock(m_mutex);
    return m_ran;
  }

  os::VirtualClock m_clock;
  // Declared after m_clock, so the clock is already built when the scheduler receives it; members
  // initialise in declaration order.
  Scheduler m_scheduler{m_clock};
  std::mutex m_mutex;
  std::vector<int> m_ran;
};

TEST_F(SchedulerTest, RunsTasksWhenVirtualTimeReachesThemInDeadlineOrder) {
  m_scheduler.After(std::chrono::seconds(30), [this] { Record(30); });
  m_scheduler.After(std::chrono::seconds(10), [this] { Record(10); });
  // This task has the same deadline as the one before it, and the expected order 10, 11 shows that
  // ties run in queue order.
  m_scheduler.After(std::chrono::seconds(10), [this] { Record(11); });
  m_scheduler.After(std::chrono::seconds(20), [this] { Record(20); });
  // Lets the scheduler settle before asserting that nothing ran at virtual time 0.
  ASSERT_TRUE(m_scheduler.WaitIdle());
  EXPECT_TRUE(Ran().empty());

  m_clock.Advance(std::chrono::seconds(10));
  ASSERT_TRUE(m_scheduler.WaitIdle());
  EXPECT_EQ(Ran(), (std::vector<int>{10, 11}));

  // One long step runs everything that fell due, still in order.
  m_clock.Advance(std::chrono::seconds(60));
  ASSERT_TRUE(m_scheduler.WaitIdle());
  EXPECT_EQ(Ran(), (std::vector<int>{10, 11, 20, 30}));
}

TEST_F(SchedulerTest, CancelledTasksDoNotRunAndTasksMayScheduleMore) {
  // The returned handle is kept so that Cancel can name this task.
  const auto cancelled = m_scheduler.After(std::chrono::seconds(5), [this] { Record(-1); });
  m_scheduler.After(std::chrono::seconds(5), [this] {
    Record(5);
    // Queued from inside a task at virtual 5 s, so its deadline is 10 s and the first Advance does
    // not reach it.
    m_scheduler.After(std::chrono::seconds(5), [this] { Record(10); });
  });
  m_scheduler.Cancel(cancelled);
  m_clock.Advance(std::chrono::seconds(5));
  ASSERT_TRUE(m_scheduler.WaitIdle());
  EXPECT_EQ(Ran(), (std::vector<int>{5}));
  m_clock.Advance(std::chrono::seconds(5));
  ASSERT_TRUE(m_scheduler.WaitIdle());
  EXPECT_EQ(Ran(), (std::vector<int>{5, 10}));
}

// The clock moves after the thread read the time for its next task and before it waits: the task
// that move made due still runs, without a second move.
TEST_F(SchedulerTest, AMoveOfTheClockJustBeforeTheWaitStillRunsTheTaskItMadeDue) {
  ASSERT_TRUE(m_clock.WaitForSleepers(1));  // idle, with nothing queued
  // The hook advances 10 s during the scheduler's next wait. By then it has already read the
  // deadline of the task queued below.
  m_clock.BeforeNextWait([this] { m_clock.Advance(std::chrono::seconds(10)); });
  // Captured by value in the task, so the promise lives as long as the queued task does.
  auto ran = std::make_shared<std::promise<void>>();
  m_scheduler.After(std::chrono::seconds(10), [ran] { ran->set_value(); });
  // No Advance is called here, so readiness within 10 s of real time shows the due task was
  // noticed without a second move.
  EXPECT_EQ(ran->get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
}

TEST_F(SchedulerTest, StopDropsWhatIsLeft) {
  m_scheduler.After(std::chrono::seconds(1), [this] { Record(1); });
  m_scheduler.Stop();
  m_clock.Advance(std::chrono::seconds(2));
  EXPECT_TRUE(Ran().empty());
  // Queued after Stop with zero delay, and it still never runs.
  m_scheduler.After(std::chrono::seconds(0), [this] { Record(2); });
  EXPECT_TRUE(Ran().empty());
}

}  // namespace
}  // namespace camsim
