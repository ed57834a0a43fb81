/*
 * Implements the real clock on steady_clock and the system's local time, plus the process-wide
 * switch through which a test installs another clock. Each real wait is clamped to
 * kLongestRealWait, so a huge duration can stand for "never".
 */
#include "platform/os/Clock.h"

#include <algorithm>
#include <atomic>
#include <ctime>
#include <thread>

namespace os {
namespace {

// Far enough to mean "never", near enough that steady_clock arithmetic in nanoseconds cannot overflow.
constexpr Milliseconds kLongestRealWait = std::chrono::hours(24 * 365 * 100);

// Null means the real clock.
std::atomic<Clock*> g_clock{nullptr};

Milliseconds ClampedWait(Milliseconds duration) {
  // A negative duration becomes no wait at all: -5 ms waits 0.
  return std::clamp(duration, Milliseconds::zero(), kLongestRealWait);
}

}  // namespace

Clock::Duration RealClock::Now() const {
  // Truncated to whole milliseconds on the steady clock's own epoch, the base WaitUntil converts
  // back from.
  return std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now().time_since_epoch());
}

LocalTime RealClock::LocalNow() const {
  const auto now = std::chrono::system_clock::now();
  const auto sinceEpoch = std::chrono::duration_cast<Milliseconds>(now.time_since_epoch());
  // Whole seconds go to localtime_r and the remainder becomes the millisecond field: 5123 ms gives
  // second 5, millisecond 123.
  const std::time_t seconds = static_cast<std::time_t>(sinceEpoch.count() / 1000);
  std::tm fields{};
  localtime_r(&seconds, &fields);
  // tm counts years from 1900 and months from 0.
  return LocalTime{fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday,
                   fields.tm_hour,        fields.tm_min,     fields.tm_sec,
                   static_cast<int>(sinceEpoch.count() % 1000), fields.tm_wday};
}

void RealClock::SleepFor(Milliseconds duration) {
  // Zero or negative returns at once.
  if (duration > Milliseconds::zero()) std::this_thread::sleep_for(ClampedWait(duration));
}

bool RealClock::WaitFor(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, Milliseconds timeout,
                        const std::function<bool()>& ready) {
  const auto deadline = std::chrono::steady_clock::now() + ClampedWait(timeout);
  return cv.wait_until(lock, deadline, ready);
}

bool RealClock::WaitUntil(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, Duration deadline,
                          const std::function<bool()>& ready) {
  // Clamped to [0, now plus a century], then read as a steady_clock time point, which holds
  // because Now counts from that clock's epoch.
  const Duration bounded = std::clamp(deadline, Duration::zero(), Now() + kLongestRealWait);
  return cv.wait_until(lock, std::chrono::steady_clock::time_point(bounded), ready);
}

Clock& CurrentClock() {
  // Never destroyed: detached threads may still sleep while the process exits.
  static RealClock* realClock = new RealClock;
  Clock* installed = g_clock.load(std::memory_order_acquire);
  // Acquire pairs with the release store in SetClock, so a clock installed there is seen fully
  // built.
  return installed != nullptr ? *installed : *realClock;
}

void SetClock(Clock* clock) { g_clock.store(clock, std::memory_order_release); }

void Sleep(Milliseconds duration) { CurrentClock().SleepFor(duration); }

std::uint64_t TickCountMs() { return static_cast<std::uint64_t>(CurrentClock().Now().count()); }

}  // namespace os
