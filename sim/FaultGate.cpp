/*
 * Holds callbacks until Open. Hold counts each arrival and wakes WaitUntilHeld; Open marks the
 * gate open and runs the held callbacks outside the lock, and later Holds run their callback at
 * once on their own thread.
 */
#include "sim/FaultGate.h"

namespace camsim {

void FaultGate::Hold(std::function<void()> pass) {
  {
    std::lock_guard lock(m_mutex);
    ++m_metCount;
    if (!m_open) {
      m_held.push_back(std::move(pass));
      m_met.notify_all();
      return;
    }
  }
  m_met.notify_all();
  pass();
}

bool FaultGate::WaitUntilHeld(std::size_t count, std::chrono::milliseconds timeout) {
  std::unique_lock lock(m_mutex);
  return m_met.wait_for(lock, timeout, [&] { return m_metCount >= count; });
}

void FaultGate::Open() {
  std::vector<std::function<void()>> held;
  {
    std::lock_guard lock(m_mutex);
    m_open = true;
    held.swap(m_held);
  }
  for (const auto& pass : held) pass();
}

}  // namespace camsim
