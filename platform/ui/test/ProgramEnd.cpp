#include "platform/ui/test/ProgramEnd.h"

#include <cstdio>
#include <cstdlib>

#include "platform/ui/core/ThreadQueue.h"

namespace ui::test {
namespace {

[[noreturn]] void EndTheProcess() {
  std::fprintf(stderr, "LPR_UI_SCRIPT: the program does not answer; it is ended\n");
  std::fflush(nullptr);
  std::_Exit(kNotAnsweringStatus);
}

}  // namespace

ProgramEnd::ProgramEnd() : m_queue(ThreadQueue::Current()) {}

void ProgramEnd::LoopEnded() {
  {
    std::lock_guard lock(m_state->mutex);
    m_state->loopEnded = true;
  }
  m_state->changed.notify_all();
}

void ProgramEnd::PostClose(std::uint64_t number) {
  // The state outlives the script: a close the thread takes after the process gave up on it.
  m_queue->PostCommand([state = m_state, number] {
    {
      std::lock_guard lock(state->mutex);
      state->closesStarted = number;
    }
    state->changed.notify_all();
    const bool found = CloseEveryWindow();
    {
      std::lock_guard lock(state->mutex);
      state->closesDone = number;
      state->lastCloseFoundWindows = found;
    }
    state->changed.notify_all();
  });
}

void ProgramEnd::Bring(const Driver& driver) {
  State& state = *m_state;
  std::unique_lock lock(state.mutex);
  if (state.loopEnded) return;
  if (!driver.LastCallAnswered()) EndTheProcess();
  for (std::uint64_t number = 1;; ++number) {
    lock.unlock();
    PostClose(number);
    lock.lock();
    const auto taken = [&] { return state.loopEnded || state.closesStarted >= number; };
    if (!state.changed.wait_for(lock, driver.IdleTimeout(), taken)) EndTheProcess();
    state.changed.wait(lock, [&] { return state.loopEnded || state.closesDone >= number; });
    if (state.loopEnded) return;
    if (!state.lastCloseFoundWindows) {
      // Nothing is left to close: the loop ends now, or closing windows does not end it.
      if (!state.changed.wait_for(lock, driver.IdleTimeout(), [&] { return state.loopEnded; })) EndTheProcess();
      return;
    }
  }
}

}  // namespace ui::test
