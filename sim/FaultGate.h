#pragma once
// A gate a test holds requests at: a request that meets it is neither carried out nor answered
// until the test opens the gate. Unlike a delay, the test decides when the request goes on, so it
// can act while the request is surely in flight.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace camsim {

class FaultGate {
 public:
  // The camera: runs `pass` once the gate is open (at once when it is), on the opener's thread.
  void Hold(std::function<void()> pass);
  // The test: waits up to `timeout` until `count` requests have met the gate.
  bool WaitUntilHeld(std::size_t count, std::chrono::milliseconds timeout);
  // The test: lets the held requests go on, and every later one straight through.
  void Open();

 private:
  std::mutex m_mutex;
  std::condition_variable m_met;
  bool m_open = false;
  std::size_t m_metCount = 0;
  std::vector<std::function<void()>> m_held;
};

}  // namespace camsim
