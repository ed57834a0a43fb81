// Discovery as the operator sees it: every camera that answers the search is logged in on a
// device thread and listed once in each tab, in IP order.

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "batch/BatchListItem.h"
#include "batch/BatchThreads.h"
#include "batch/CountingSemaphore.h"
#include "batch/DeviceDiscovery.h"
#include "batch/DlgBatchOperationCfg.h"
#include "tests/batch/ui/BatchProgram.h"
#include "tests/support/LoopbackBlock.h"

namespace {

using camera::protocol::Operation;

// Copies the IP column in the order the rows are listed, so the comparisons below check the
// listing order as well as the members.
std::vector<std::string> Ips(const std::vector<RowView>& rows) {
  std::vector<std::string> ips;
  for (const RowView& row : rows) ips.push_back(row.ip);
  return ips;
}

TEST(BatchDiscovery, ListsEveryCameraInEveryTabInNumericIpOrder) {
  BatchProgram program;
  // Hosts are added out of order, and as text "100" would sort before "20" and "3"; only a numeric
  // sort gives 3, 7, 20, 100.
  for (int host : {20, 3, 100, 7}) program.AddCameraAt(host);
  program.Start();
  ASSERT_TRUE(program.WaitForRows(4));
  // Keeps camera 0's address up to and including its last dot; the expected list assumes every
  // camera differs only in the last number.
  const std::string prefix = program.Ip(0).substr(0, program.Ip(0).rfind('.') + 1);
  const std::vector<std::string> expected{prefix + "3", prefix + "7", prefix + "20", prefix + "100"};
  // Each camera must appear once in all three tabs, not only in the tab in view.
  for (BatchTab tab : {kUpdateTab, kConfigTab, kSelfTab}) {
    const std::vector<RowView> rows = program.Rows(tab);
    EXPECT_EQ(Ips(rows), expected) << "tab " << tab;
    for (const RowView& row : rows) {
      // These values are the simulated camera's defaults after a successful login.
      EXPECT_EQ(row.port, "8080");
      EXPECT_EQ(row.version, "5.1.6.20");
      EXPECT_TRUE(row.loggedIn) << row.ip;
    }
  }
  EXPECT_TRUE(program.Close());
}

}  // namespace

namespace {

TEST(BatchDiscovery, TenCamerasAreOpenedTwoAtATimeEachAfterHalfASecond) {
  BatchProgram program;
  program.AddCameras(10);
  program.Start();
  const auto start = program.Now();
  // With two permits and each login after 0.5 s, rounds end at 0.5, 1.0 and 1.5 s with 2, 4 and 6
  // rows listed, so a fifth row can't show before 1.5 s.
  ASSERT_TRUE(program.RunUntil([&] { return program.Rows(kConfigTab).size() >= 5; }, std::chrono::seconds(10)));
  EXPECT_GE(program.Now() - start, std::chrono::milliseconds(1500)) << "five listed after three rounds at best";
  ASSERT_TRUE(program.WaitForRows(10));
  // Ten cameras take five rounds, so 2.5 s at least; the upper bound leaves one second for
  // scheduling.
  EXPECT_GE(program.Now() - start, std::chrono::milliseconds(2500));
  EXPECT_LE(program.Now() - start, std::chrono::milliseconds(3500));
  EXPECT_TRUE(program.Close());
}

TEST(BatchDiscovery, ARefusedCameraIsListedEverywhereWithoutLoginAndACameraAnsweringAgainOnce) {
  BatchProgram program;
  program.AddCameras(2);
  // Camera 1 keeps only an account with another password, so the program's login there is refused.
  program.Camera(1).With([](camsim::CameraState& state) { state.accounts = {{"admin", "x"}}; });
  program.Start();
  ASSERT_TRUE(program.WaitForRows(2));
  for (BatchTab tab : {kUpdateTab, kConfigTab, kSelfTab}) {
    const RowView row = program.Row(tab, program.Ip(1));
    EXPECT_FALSE(row.loggedIn);
    EXPECT_TRUE(row.loginEnabled);
    EXPECT_EQ(row.version, "");
    // Only the update tab must keep its action disabled for a camera that is not logged in.
    EXPECT_FALSE(row.actionEnabled && tab == kUpdateTab);
  }
  const std::string ip = program.Ip(0);
  // An address already found is a duplicate; the call returns false and adds nothing.
  EXPECT_FALSE(program.Dialog()->Discovery()->OnDeviceFound(ip.c_str(), 8080, 0, 1, 0));
  EXPECT_FALSE(program.Dialog()->Discovery()->OnDeviceFound("", 8080, 0, 1, 0));
  EXPECT_FALSE(program.Dialog()->Discovery()->OnDeviceFound(ip.c_str(), 0x10000, 0, 1, 0)) << "port 0 in 16 bits";
  // Gives any login that a wrongly accepted answer would start time to show up in the counts
  // below.
  program.RunFor(std::chrono::seconds(5));
  EXPECT_EQ(program.Rows(kUpdateTab).size(), 2u);
  EXPECT_EQ(program.Dialog()->Discovery()->FoundDevices().size(), 2u);
  EXPECT_TRUE(program.Close());
}

TEST(BatchDiscovery, ACameraWithoutADeviceThreadIsTakenAtItsNextAnswer) {
  BatchProgram program;
  program.Start();
  // An address of this process's own where no camera answers.
  const std::string ip = lpr::test::ProcessLoopbackPrefix() + "250";
  // With thread starts forced to fail, the answer can't be taken.
  GetBatchThreads().SetStartsFailForTesting(true);
  EXPECT_FALSE(program.Dialog()->Discovery()->OnDeviceFound(ip.c_str(), 8080, 0, 1, 0));
  GetBatchThreads().SetStartsFailForTesting(false);
  // A failed start records nothing, so the camera is not marked as found.
  EXPECT_TRUE(program.Dialog()->Discovery()->FoundDevices().empty());
  // The same answer after starts work again is accepted.
  EXPECT_TRUE(program.Dialog()->Discovery()->OnDeviceFound(ip.c_str(), 8080, 0, 1, 0));
  EXPECT_EQ(program.Dialog()->Discovery()->FoundDevices().size(), 1u);
  EXPECT_TRUE(program.Close());
}

TEST(BatchDiscovery, CamerasStillWaitingWhenTheWindowEndsAreNotLoggedIn) {
  BatchProgram program;
  program.AddCameras(6);
  program.Start();
  // Every camera answered: two device threads hold a permit and pause before their login, four wait.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Polls in real time for up to 10 s until four device threads are blocked on the discovery
  // permits.
  while (DiscoverySlots().Waiters() < 4 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(DiscoverySlots().Waiters(), 4);
  // The window ends without its close button, as at the program's end.
  program.Destroy();
  std::size_t logins = 0;
  // Adds up the login operations the simulator saw over all six cameras.
  for (int camera = 0; camera < 6; ++camera) logins += program.Camera(camera).Calls().CountOf(Operation::Login);
  // Only the two threads that held a permit logged in; the four waiting ones stopped once the
  // window was gone.
  EXPECT_EQ(logins, 2u);
}

}  // namespace
