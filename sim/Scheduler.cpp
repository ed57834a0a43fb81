/*
 * Runs timed tasks one at a time on its own thread, measured against an os::Clock. At queues a
 * task under a fresh id and wakes the thread, Cancel removes a task by id, WaitIdle blocks until
 * no task is running and none is due, and Stop clears the queue and joins the thread.
 */
#include "sim/Scheduler.h"

namespace camsim {
namespace {

// With nothing queued the thread still wakes now and then; any new task wakes it at once.
constexpr os::Milliseconds kIdleWait{60'000};

}  // namespace

Scheduler::Scheduler(os::Clock& clock) : m_clock(clock), m_thread([this] { Run(); }) {}

Scheduler::~Scheduler() { Stop(); }

Scheduler::TaskId Scheduler::At(TimePoint deadline, Task task) {
  std::lock_guard lock(m_mutex);
  const TaskId id = m_nextId++;
  // Once stopping, an id is still handed out, but the task is dropped.
  if (m_stopping) return id;
  m_tasks.emplace(Key{deadline, id}, std::move(task));
  m_changed = true;
  m_wake.notify_all();
  return id;
}

void Scheduler::Cancel(TaskId id) {
  std::lock_guard lock(m_mutex);
  std::erase_if(m_tasks, [id](const auto& entry) { return entry.first.id == id; });
  m_idle.notify_all();
}

bool Scheduler::HasDueTask() const {
  return !m_tasks.empty() && m_tasks.begin()->first.deadline <= m_clock.Now();
}

bool Scheduler::WaitIdle(std::chrono::milliseconds realTimeout) {
  std::unique_lock lock(m_mutex);
  return m_idle.wait_for(lock, realTimeout, [this] { return m_stopping || (!m_running && !HasDueTask()); });
}

void Scheduler::Stop() {
  {
    std::lock_guard lock(m_mutex);
    // A second Stop, after the thread has been joined, returns at once.
    if (m_stopping && !m_thread.joinable()) return;
    m_stopping = true;
    m_tasks.clear();
    m_wake.notify_all();
    m_idle.notify_all();
  }
  // A Stop called from a task on the scheduler's own thread does not join, because joining there
  // would wait on itself.
  if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id()) m_thread.join();
}

void Scheduler::Run() {
  std::unique_lock lock(m_mutex);
  while (!m_stopping) {
    if (HasDueTask()) {
      auto due = m_tasks.begin();
      Task task = std::move(due->second);
      m_tasks.erase(due);
      m_running = true;
      // The lock is released while the task runs so that the task can call At or Cancel; m_running
      // keeps WaitIdle from reporting idle in the meantime.
      lock.unlock();
      task();
      task = nullptr;
      lock.lock();
      m_running = false;
      continue;
    }
    m_idle.notify_all();
    // Cleared before the wait, so only an At after this point wakes the thread early.
    m_changed = false;
    const auto woken = [this] { return m_stopping || m_changed; };
    if (m_tasks.empty()) {
      m_clock.WaitFor(m_wake, lock, kIdleWait, woken);
    } else {
      // Until the task's own time, not for a span read before the wait: the clock may move in between.
      m_clock.WaitUntil(m_wake, lock, m_tasks.begin()->first.deadline, woken);
    }
  }
  m_idle.notify_all();
}

}  // namespace camsim
