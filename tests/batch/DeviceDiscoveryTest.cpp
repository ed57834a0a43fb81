#include "batch/DeviceDiscovery.h"

#include <chrono>
#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "batch/BatchThreads.h"
#include "tests/batch/support/SlowlyEndingThread.h"

namespace {

using namespace std::chrono_literals;

// A report starts its device thread, and the start first joins the threads that have ended; one
// of them may still be closing its camera. The window thread, taking the logged-in cameras
// meanwhile, must not wait for that close.
TEST(DeviceDiscovery, TakeReadyIsNotHeldUpWhileAReportWaitsForAThreadThatEndsSlowly) {
  BatchThreads& threads = GetBatchThreads();
  std::promise<void> release;
  StartSlowlyEndingThread(threads, release.get_future().share());
  auto discovery = std::make_shared<DeviceDiscovery>(nullptr);
  // The device thread then logs in to nothing.
  discovery->SetClosing();
  auto reported = std::async(std::launch::async, [&] { return discovery->OnDeviceFound("127.0.0.1", 8080, 0, 1, 0); });
  // The report's start has taken the ended thread to join it: it waits for the slow end now.
  while (threads.Unjoined() != 0) std::this_thread::sleep_for(1ms);
  auto taken = std::async(std::launch::async, [&] { return discovery->TakeReady(); });
  // Only a fault waits here: TakeReady blocked behind the close. The bound keeps it from hanging.
  const bool answered = taken.wait_for(10s) == std::future_status::ready;
  const bool reportWaited = reported.wait_for(0s) == std::future_status::timeout;
  release.set_value();
  EXPECT_TRUE(answered) << "TakeReady waited for another thread's camera to close";
  EXPECT_TRUE(reportWaited) << "the report's start joins the slowly ending thread";
  EXPECT_TRUE(reported.get());
  threads.JoinAll();
  EXPECT_EQ(discovery->FoundDevices().size(), 1u);
}

}  // namespace
