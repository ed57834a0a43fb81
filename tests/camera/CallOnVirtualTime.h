#pragma once
// A library call that waits on a test's virtual clock, on a thread of its own. The test moves the
// clock once this call waits, not once any thread does: the simulator and the library's timers
// sleep on the same clock. However the test ends, the clock is moved on until the call returns,
// so a failed assertion leaves no thread blocked for good.

#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <thread>

#include "platform/os/Clock.h"

namespace camera::test {

class CallOnVirtualTime {
 public:
  CallOnVirtualTime(os::VirtualClock& clock, std::function<int()> call) : m_clock(clock) {
    std::packaged_task<int()> task(std::move(call));
    m_result = task.get_future().share();
    m_thread = std::thread(std::move(task));
  }
  ~CallOnVirtualTime() {
    constexpr auto kStep = std::chrono::minutes(1);
    while (m_result.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) m_clock.Advance(kStep);
    m_thread.join();
  }
  CallOnVirtualTime(const CallOnVirtualTime&) = delete;
  CallOnVirtualTime& operator=(const CallOnVirtualTime&) = delete;

  // Blocks (in real time, within a bound) until the call waits on the clock.
  bool Waiting() const { return m_clock.WaitForSleeper(m_thread.get_id()); }

  // The call's result once it has returned (in real time, within a bound); nullopt while it has not.
  std::optional<int> Result(std::chrono::milliseconds realTimeout = std::chrono::seconds(10)) {
    if (m_result.wait_for(realTimeout) != std::future_status::ready) return std::nullopt;
    return m_result.get();
  }

 private:
  os::VirtualClock& m_clock;
  std::shared_future<int> m_result;
  std::thread m_thread;
};

}  // namespace camera::test
