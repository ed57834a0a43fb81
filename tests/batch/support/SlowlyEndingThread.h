#pragma once
// A thread of BatchThreads that has ended its work (it counts as done) while what it still holds
// goes slowly: the end of a device record whose camera takes long to close. A start that joins
// the thread waits for that end until `release` is set.

#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "batch/BatchThreads.h"

inline void StartSlowlyEndingThread(BatchThreads& threads, std::shared_future<void> release) {
  struct SlowEnd {
    explicit SlowEnd(std::shared_future<void> until) : released(std::move(until)) {}
    ~SlowEnd() { released.wait(); }
    std::shared_future<void> released;
  };
  auto held = std::make_shared<SlowEnd>(std::move(release));
  // The worker ends only after this thread has let go: its own copy must be the last.
  std::promise<void> letGo;
  threads.Start([held, gone = letGo.get_future().share()] { gone.wait(); });
  held.reset();
  letGo.set_value();
  while (threads.Running() != 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
