/*
 * Tests a real clock that waits on a condition variable against the steady clock, and a virtual
 * clock whose time moves only when a test calls Advance. The virtual-clock tests start threads
 * that call Sleep, or WaitFor/WaitUntil through CurrentClock(). WaitForSleepers or WaitForSleeper
 * then confirms those threads are parked before time moves, so each deadline is already set when
 * Advance runs. The tests then check the order of wakeups, Sleepers() counts and Now().
 */
#include "platform/os/Clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "tests/os/TestSupport.h"

namespace os {
namespace {

using namespace std::chrono_literals;
using test::WaitUntil;

// The fixture supplies m_clock; as ShorthandsReadTheCurrentClock shows, TickCountMs and
// GetLocalTime follow it until SetClock(nullptr).
class VirtualTime : public test::VirtualTimeTest {};

TEST(RealClockTest, WaitForEndsByConditionOrTimeout) {
  RealClock clock;
  std::mutex mutex;
  std::condition_variable cv;
  bool flag = false;
  // The lock is held from here, so the setter below blocks on mutex until the second WaitFor
  // releases it while waiting; flag therefore turns true during that wait.
  std::unique_lock lock(mutex);

  const auto before = clock.Now();
  // The predicate stays false, so only the full 30 ms ends this wait, and the result is false.
  EXPECT_FALSE(clock.WaitFor(cv, lock, 30ms, [&] { return flag; }));
  EXPECT_GE(clock.Now() - before, 30ms);

  std::thread setter([&] {
    std::lock_guard guard(mutex);
    flag = true;
    cv.notify_all();
  });
  EXPECT_TRUE(clock.WaitFor(cv, lock, 10s, [&] { return flag; }));
  lock.unlock();
  setter.join();
}

TEST(RealClockTest, WaitUntilEndsAtItsDeadlineOnTheSteadyClock) {
  RealClock clock;
  std::mutex mutex;
  std::condition_variable cv;
  std::unique_lock lock(mutex);
  const auto deadline = clock.Now() + 30ms;
  EXPECT_FALSE(clock.WaitUntil(cv, lock, deadline, [] { return false; }));
  EXPECT_GE(clock.Now(), deadline);
  const auto before = std::chrono::steady_clock::now();
  // A deadline already past must return false without waiting; the real-time check allows up to 1
  // s.
  EXPECT_FALSE(clock.WaitUntil(cv, lock, clock.Now() - 1s, [] { return false; }));
  EXPECT_LT(std::chrono::steady_clock::now() - before, 1s);  // a deadline gone by: at once
}

TEST(RealClockTest, HugeTimeoutsDoNotOverflow) {
  RealClock clock;
  std::mutex mutex;
  std::condition_variable cv;
  std::unique_lock lock(mutex);
  // With the largest and smallest durations, the predicate alone decides the result and nothing
  // may overflow when added to Now(); the negative sleep must simply return.
  EXPECT_TRUE(clock.WaitFor(cv, lock, Milliseconds::max(), [] { return true; }));
  EXPECT_FALSE(clock.WaitFor(cv, lock, Milliseconds::min(), [] { return false; }));
  EXPECT_TRUE(clock.WaitUntil(cv, lock, Clock::Duration::max(), [] { return true; }));
  EXPECT_FALSE(clock.WaitUntil(cv, lock, Clock::Duration::min(), [] { return false; }));
  clock.SleepFor(-5ms);
}

TEST_F(VirtualTime, ShorthandsReadTheCurrentClock) {
  // The virtual clock starts at 0 ms.
  EXPECT_EQ(TickCountMs(), 0u);
  m_clock.Advance(1234ms);
  EXPECT_EQ(TickCountMs(), 1234u);
  // 1234 ms splits into second 1 and millisecond 234, so the start time has whole seconds at zero.
  EXPECT_EQ(GetLocalTime().second, 1);
  EXPECT_EQ(GetLocalTime().millisecond, 234);
  SetClock(nullptr);
  EXPECT_GT(TickCountMs(), 1234u);  // steady time since boot
}

TEST(VirtualClockTest, LocalTimeMovesByCalendar) {
  struct Case {
    LocalTime start;
    Milliseconds advance;
    LocalTime expected;
  };
  // Case 2: 08:00 plus 16 h 1 min 1.5 s gives 00:01:01.500 the next day, with dayOfWeek moving
  // from 4 to 5; cases 4 and 5 cross February in a leap year and in a common year.
  const Case cases[] = {
      {{2026, 1, 1, 8, 0, 0, 0, 4}, 0ms, {2026, 1, 1, 8, 0, 0, 0, 4}},
      {{2026, 1, 1, 8, 0, 0, 0, 4}, 16h + 1min + 1500ms, {2026, 1, 2, 0, 1, 1, 500, 5}},
      {{2025, 12, 31, 23, 59, 59, 999, 3}, 1ms, {2026, 1, 1, 0, 0, 0, 0, 4}},
      {{2024, 2, 28, 12, 0, 0, 0, 3}, 24h, {2024, 2, 29, 12, 0, 0, 0, 4}},
      {{2023, 2, 28, 12, 0, 0, 0, 2}, 24h, {2023, 3, 1, 12, 0, 0, 0, 3}},
      {{2026, 3, 29, 1, 30, 0, 0, 0}, 1h, {2026, 3, 29, 2, 30, 0, 0, 0}},  // no daylight-saving jumps
  };
  for (const Case& c : cases) {
    VirtualClock clock(c.start);
    clock.Advance(c.advance);
    const LocalTime t = clock.LocalNow();
    SCOPED_TRACE(testing::Message() << c.expected.year << "-" << c.expected.month << "-" << c.expected.day);
    EXPECT_EQ(t.year, c.expected.year);
    EXPECT_EQ(t.month, c.expected.month);
    EXPECT_EQ(t.day, c.expected.day);
    EXPECT_EQ(t.hour, c.expected.hour);
    EXPECT_EQ(t.minute, c.expected.minute);
    EXPECT_EQ(t.second, c.expected.second);
    EXPECT_EQ(t.millisecond, c.expected.millisecond);
    EXPECT_EQ(t.dayOfWeek, c.expected.dayOfWeek);
  }
}

TEST_F(VirtualTime, SleepersWakeExactlyWhenTheirDeadlinePasses) {
  std::mutex mutex;
  std::vector<int> woken;
  std::vector<std::thread> sleepers;
  // Deadlines are started out of order, so the woken list proves the wakeups follow the deadline,
  // not the start order.
  for (int ms : {300, 100, 200}) {
    sleepers.emplace_back([&, ms] {
      Sleep(Milliseconds(ms));
      std::lock_guard lock(mutex);
      woken.push_back(ms);
    });
  }
  ASSERT_TRUE(m_clock.WaitForSleepers(3));
  const auto wokenSoFar = [&] {
    std::lock_guard lock(mutex);
    return woken;
  };

  // At 99 ms no deadline has come, so all three are still counted.
  m_clock.Advance(99ms);
  EXPECT_EQ(m_clock.Sleepers(), 3);
  m_clock.Advance(1ms);  // exactly the first deadline
  EXPECT_TRUE(WaitUntil([&] { return wokenSoFar().size() == 1; }));
  EXPECT_EQ(m_clock.Sleepers(), 2);
  // 250 ms in total passes 200 but not 300.
  m_clock.Advance(150ms);
  EXPECT_TRUE(WaitUntil([&] { return wokenSoFar().size() == 2; }));
  EXPECT_EQ(m_clock.Sleepers(), 1);
  m_clock.Advance(50ms);
  for (std::thread& t : sleepers) t.join();
  EXPECT_EQ(wokenSoFar(), (std::vector<int>{100, 200, 300}));
  EXPECT_EQ(m_clock.Sleepers(), 0);
}

TEST_F(VirtualTime, OneAdvancePastSeveralDeadlinesWakesSleepersAndTimedWaiters) {
  std::mutex mutex;
  std::condition_variable cv;
  std::atomic<int> returned{0};
  std::vector<std::thread> threads;
  // Sleepers wait 10, 20 and 30 ms; timed waiters wait 15, 30 and 45 ms, and each one's false
  // predicate makes it time out and count.
  for (int i = 1; i <= 3; ++i) {
    threads.emplace_back([&, i] {
      Sleep(Milliseconds(i * 10));
      ++returned;
    });
    threads.emplace_back([&, i] {
      std::unique_lock lock(mutex);
      if (!CurrentClock().WaitFor(cv, lock, Milliseconds(i * 15), [] { return false; })) ++returned;
    });
  }
  ASSERT_TRUE(m_clock.WaitForSleepers(6));
  // 44 ms passes five of the six deadlines in one step.
  m_clock.Advance(44ms);
  EXPECT_TRUE(WaitUntil([&] { return returned == 5; }));
  EXPECT_EQ(m_clock.Sleepers(), 1);  // the 45 ms waiter
  m_clock.Advance(1ms);
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(returned, 6);
  // Now() is the sum of the advances, 44 + 1.
  EXPECT_EQ(m_clock.Now(), 45ms);
}

TEST_F(VirtualTime, WaitForSleepersTimesOutWhenNobodySleeps) {
  // With nobody sleeping, a wait for one sleeper gives up after 20 ms, while a wait for zero is
  // already met.
  EXPECT_FALSE(m_clock.WaitForSleepers(1, 20ms));
  EXPECT_TRUE(m_clock.WaitForSleepers(0, 20ms));
}

TEST_F(VirtualTime, TimedWaitWakesAtOnceWhenItsConditionTurnsTrue) {
  std::mutex mutex;
  std::condition_variable cv;
  bool ready = false;
  std::atomic<int> result{-1};
  std::thread waiter([&] {
    std::unique_lock lock(mutex);
    result = CurrentClock().WaitFor(cv, lock, 30s, [&] { return ready; }) ? 1 : 0;
  });
  // The timed waiter counts as a sleeper, so this confirms it is inside WaitFor before ready is
  // set.
  ASSERT_TRUE(m_clock.WaitForSleepers(1));
  {
    std::lock_guard lock(mutex);
    ready = true;
  }
  cv.notify_all();
  waiter.join();  // no Advance: the condition alone ends the wait
  EXPECT_EQ(result, 1);
  EXPECT_EQ(m_clock.Now(), 0ms);
  EXPECT_EQ(m_clock.Sleepers(), 0);
}

TEST_F(VirtualTime, TimedWaitTimesOutOnlyOnVirtualTime) {
  std::mutex mutex;
  std::condition_variable cv;
  std::atomic<int> result{-1};
  std::thread waiter([&] {
    std::unique_lock lock(mutex);
    result = CurrentClock().WaitFor(cv, lock, 30s, [] { return false; }) ? 1 : 0;
  });
  ASSERT_TRUE(m_clock.WaitForSleepers(1));
  // Real time passing must leave the virtual wait untouched.
  std::this_thread::sleep_for(30ms);  // real time does not count
  m_clock.Advance(29999ms);
  // 29999 of 30000 ms have passed, so the waiter is still blocked and result is unchanged.
  EXPECT_EQ(result, -1);
  m_clock.Advance(1ms);
  waiter.join();
  EXPECT_EQ(result, 0);
}

TEST_F(VirtualTime, WorkersPollingInLoopsFollowStepwiseTime) {
  constexpr int kWorkers = 8;
  constexpr int kRounds = 5;
  std::atomic<int> finished{0};
  std::vector<std::thread> workers;
  for (int w = 0; w < kWorkers; ++w) {
    workers.emplace_back([&] {
      for (int round = 0; round < kRounds; ++round) Sleep(1000ms);
      ++finished;
    });
  }
  for (int round = 0; round < kRounds; ++round) {
    // Each round waits for all eight workers to park before moving 1000 ms, so each worker's next
    // Sleep starts from the new time, and five rounds end at 5000 ms.
    ASSERT_TRUE(m_clock.WaitForSleepers(kWorkers)) << round;
    EXPECT_EQ(finished, 0);
    m_clock.Advance(1000ms);
  }
  for (std::thread& t : workers) t.join();
  EXPECT_EQ(finished, kWorkers);
  EXPECT_EQ(m_clock.Now(), 5000ms);
}

// A wait until a time of the clock counts the time that passed before it began: a move that lands
// between the caller's reading of Now() and its wait (made here by the hook) ends it at once.
TEST_F(VirtualTime, AWaitUntilADeadlineCountsTheMoveJustBeforeIt) {
  std::mutex mutex;
  std::condition_variable cv;
  std::atomic<int> hooks{0};
  // The hook advances the clock by 100 ms between the call to WaitUntil and its wait.
  m_clock.BeforeNextWait([&] {
    ++hooks;
    m_clock.Advance(100ms);
  });
  std::atomic<int> passed{-1};
  std::thread waiter([&] {
    std::unique_lock lock(mutex);
    // The deadline is the absolute 100 ms, already reached by the hook's move, so the wait ends at
    // once with false.
    passed = CurrentClock().WaitUntil(cv, lock, 100ms, [] { return false; }) ? 0 : 1;
  });
  EXPECT_TRUE(WaitUntil([&] { return passed != -1; })) << "still waiting for a deadline gone by";
  // If the wait hung, this advance releases it so the join below does not block forever.
  if (passed == -1) m_clock.Advance(100ms);
  waiter.join();
  EXPECT_EQ(passed, 1);

  // A later deadline waits for the clock to reach it; the hook ran once only.
  std::thread sleeper([&] {
    std::unique_lock lock(mutex);
    // Now is 100 ms, so the 250 ms deadline needs 150 ms more: the 149 ms advance leaves it
    // asleep, and the next 1 ms wakes it.
    passed = CurrentClock().WaitUntil(cv, lock, 250ms, [] { return false; }) ? 0 : 2;
  });
  ASSERT_TRUE(m_clock.WaitForSleeper(sleeper.get_id()));
  m_clock.Advance(149ms);
  EXPECT_EQ(m_clock.Sleepers(), 1);
  m_clock.Advance(1ms);
  sleeper.join();
  EXPECT_EQ(passed, 2);
  EXPECT_EQ(hooks, 1);
}

TEST_F(VirtualTime, WaitForSleeperWaitsForThatThreadAlone) {
  std::promise<void> go;
  std::thread first([] { Sleep(1s); });
  std::thread second([&] {
    // This thread is held on the promise, so it is not sleeping until go is set, and the 20 ms
    // wait for it fails.
    go.get_future().wait();
    Sleep(1s);
  });
  ASSERT_TRUE(m_clock.WaitForSleeper(first.get_id()));
  EXPECT_EQ(m_clock.Sleepers(), 1);
  EXPECT_FALSE(m_clock.WaitForSleeper(second.get_id(), 20ms));
  go.set_value();
  EXPECT_TRUE(m_clock.WaitForSleeper(second.get_id()));
  m_clock.Advance(1s);
  first.join();
  second.join();
}

TEST_F(VirtualTime, ZeroAndNegativeWaitsReturnAtOnce) {
  Sleep(0ms);
  Sleep(-1ms);
  std::mutex mutex;
  std::condition_variable cv;
  std::unique_lock lock(mutex);
  // Zero and negative waits return the predicate's value at once and never register a sleeper.
  EXPECT_FALSE(m_clock.WaitFor(cv, lock, 0ms, [] { return false; }));
  EXPECT_TRUE(m_clock.WaitFor(cv, lock, 0ms, [] { return true; }));
  EXPECT_EQ(m_clock.Sleepers(), 0);
}

TEST_F(VirtualTime, HugeDeadlinesSaturate) {
  std::thread sleeper([] { Sleep(Milliseconds::max()); });
  ASSERT_TRUE(m_clock.WaitForSleepers(1));
  // Both the sleeper's deadline and the advance saturate at Clock::Duration::max instead of
  // wrapping, so the sleeper wakes and Now() equals the maximum.
  m_clock.Advance(Milliseconds::max());
  sleeper.join();
  EXPECT_EQ(m_clock.Now(), Clock::Duration::max());
}

}  // namespace
}  // namespace os
