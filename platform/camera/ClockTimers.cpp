/*
 * Runs one-shot tasks at a clock time on one worker thread, which After starts when none is
 * running. Tasks sit in a map keyed by (due time, id), so the earliest comes first and equal times
 * run in scheduling order. Run holds the mutex except while a task executes. Cancel and Stop move
 * tasks out under the lock and destroy them only after releasing it.
 */
#include "platform/camera/ClockTimers.h"

#include <algorithm>

namespace camera {

ClockTimers::TaskId ClockTimers::After(os::Milliseconds delay, std::function<void()> task) {
  TaskId id = 0;
  {
    std::lock_guard lock(m_mutex);
    id = ++m_lastId;
    m_tasks.emplace(Due{os::CurrentClock().Now() + delay, id}, std::move(task));
    // Stop leaves m_thread empty, so a task added after Stop starts a fresh worker, with
    // m_stopping cleared for its loop.
    if (!m_thread.joinable()) {
      m_stopping = false;
      m_thread = std::thread([this] { Run(); });
    }
  }
  // Wakes Run, so a task earlier than the one it waits for shortens that wait.
  m_changed.notify_all();
  return id;
}

void ClockTimers::Cancel(TaskId id) {
  std::function<void()> dropped;
  std::unique_lock lock(m_mutex);
  // A task Run has already taken is not found, so Cancel neither stops it nor waits for it.
  const auto it = std::find_if(m_tasks.begin(), m_tasks.end(), [&](const auto& task) { return task.first.second == id; });
  if (it == m_tasks.end()) return;
  dropped = std::move(it->second);
  m_tasks.erase(it);
  m_changed.notify_all();
  // Returns once Run has left its clock wait or tasks remain, so no wait stays pending for the
  // removed task.
  m_changed.wait(lock, [&] { return !m_onClock || !m_tasks.empty(); });
}

void ClockTimers::Stop() {
  std::map<Due, std::function<void()>> dropped;
  std::thread thread;
  {
    std::lock_guard lock(m_mutex);
    m_stopping = true;
    dropped.swap(m_tasks);
    thread.swap(m_thread);
  }
  m_changed.notify_all();
  // Joined outside the lock, because Run needs the lock to see m_stopping.
  if (thread.joinable()) thread.join();
}

void ClockTimers::Run() {
  std::unique_lock lock(m_mutex);
  while (!m_stopping) {
    if (m_tasks.empty()) {
      m_changed.wait(lock, [&] { return m_stopping || !m_tasks.empty(); });
      continue;
    }
    const Due first = m_tasks.begin()->first;
    if (first.first > os::CurrentClock().Now()) {
      // The wait ends early when a task due before `first` arrives or the map empties.
      m_onClock = true;
      // Until the task's own time: a move of the clock since the reading above still counts.
      os::CurrentClock().WaitUntil(m_changed, lock, first.first,
                                   [&] { return m_stopping || m_tasks.empty() || m_tasks.begin()->first < first; });
      m_onClock = false;
      // Lets a Cancel blocked on m_onClock go on.
      m_changed.notify_all();
      continue;
    }
    std::function<void()> task = std::move(m_tasks.begin()->second);
    m_tasks.erase(m_tasks.begin());
    lock.unlock();
    task();
    // Destroyed before relocking, so the task's captures are never destroyed under the mutex.
    task = nullptr;
    lock.lock();
  }
}

}  // namespace camera
