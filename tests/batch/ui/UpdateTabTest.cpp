// The two update tabs as the operator uses them: the image of the "version" folder that serves a
// camera's version, or one picked image; progress, reboot, the final word and the new version.

#include <array>
#include <cstdint>

#include <gtest/gtest.h>

#include "batch/BatchThreads.h"
#include "platform/os/File.h"
#include "platform/os/WindowSystem.h"
#include "tests/batch/ui/BatchProgram.h"

namespace {

using camera::protocol::Operation;
using namespace std::chrono_literals;

// The row status texts the tests compare against.
constexpr char kUpgrading[] = "正在升级";
constexpr char kRebooting[] = "正在重启";
constexpr char kUpgradeDone[] = "升级完成";
constexpr char kUpgradeFailed[] = "升级失败";
// Path inside the program's folder; the row's image column shows only the file name.
constexpr char kImage[] = "version/lpr_5.1.7.3.bin";

// One observed state of a row: the program's clock and the status and percent texts at that
// moment.
struct Seen {
  std::chrono::milliseconds at;
  std::string status;
  std::string percent;
};

class UpdateTab : public ::testing::Test {
 protected:
  // The simulator options are passed to the program; derived fixtures use this to change the
  // camera timings.
  explicit UpdateTab(camsim::SimulatorOptions options = {}) : program(options) {}

  // True once the row is no longer busy and shows the given status.
  bool Settled(BatchTab tab, int camera, const std::string& status) {
    const RowView row = program.Row(tab, program.Ip(camera));
    return !row.busy && row.status == status;
  }
  // Runs until the row settles, noting each change of its status or percent.
  std::vector<Seen> Watch(BatchTab tab, int camera, std::chrono::milliseconds limit) {
    std::vector<Seen> seen;
    program.RunUntil(
        [&] {
          const RowView row = program.Row(tab, program.Ip(camera));
          // Records the first sample, then only samples where the status or the percent changed.
          if (seen.empty() || seen.back().status != row.status || seen.back().percent != row.percent) {
            seen.push_back({program.Now(), row.status, row.percent});
          }
          // Needs two samples, so that a row read before it turns busy can't end the watch at
          // once.
          return !row.busy && seen.size() > 1;
        },
        limit);
    return seen;
  }
  // Reads the firmware from the simulator's state, not from the program's row, to show what the
  // camera really runs.
  std::array<int, 4> FirmwareOf(int camera) {
    return program.Camera(camera).With([](camsim::CameraState& state) { return state.firmwareVersion; });
  }

  BatchProgram program;
};

TEST_F(UpdateTab, AnUpgradeShowsItsStepsAndEndsWithTheCamerasNewVersion) {
  program.AddCameras(2);
  program.WriteImage(kImage, {5, 1, 7, 3});
  program.Start();
  ASSERT_TRUE(program.WaitForRows(2));
  const RowView before = program.Row(kUpdateTab, program.Ip(0));
  EXPECT_EQ(before.version, "5.1.6.20");
  EXPECT_EQ(before.image, "lpr_5.1.7.3.bin") << "an image of 5.1.7 also serves cameras on 5.1.6";
  EXPECT_EQ(before.status, "未升级");
  EXPECT_TRUE(before.actionEnabled);

  const auto start = program.Now();
  ASSERT_TRUE(program.ClickRow(kUpdateTab, program.Ip(0), "dlg_btn_update"));
  // The limit is on the program's clock, which the upgrade's waits also use.
  const std::vector<Seen> seen = Watch(kUpdateTab, 0, 200s);
  ASSERT_GE(seen.size(), 4u);
  // The expected sequence is upgrading at 0, upgrading at 50 after the first poll, rebooting at
  // 80, then done at 100.
  EXPECT_EQ(seen[0].status, kUpgrading);
  EXPECT_EQ(seen[0].percent, "0");
  EXPECT_EQ(seen[1].status, kUpgrading);
  EXPECT_EQ(seen[1].percent, "50");
  EXPECT_EQ(seen[1].at - start, 5s) << "the first poll comes 5 s after the image was sent";
  EXPECT_EQ(seen[2].status, kRebooting);
  EXPECT_EQ(seen[2].percent, "80");
  EXPECT_EQ(seen.back().status, kUpgradeDone);
  EXPECT_EQ(seen.back().percent, "100");
  // Reboot 10 s after the update ended, 20 s down, then 30 s of settling.
  EXPECT_GE(seen.back().at - seen[2].at, 50s);
  EXPECT_LE(seen.back().at - seen[2].at, 56s);

  const RowView after = program.Row(kUpdateTab, program.Ip(0));
  EXPECT_EQ(after.version, "5.1.7.3");
  EXPECT_EQ(after.progress, 100);
  EXPECT_TRUE(after.loggedIn);
  // The camera itself runs the new firmware, not only the row's text.
  EXPECT_EQ(FirmwareOf(0), (std::array<int, 4>{5, 1, 7, 3}));
  EXPECT_EQ(program.Row(kConfigTab, program.Ip(0)).version, "5.1.7.3") << "every tab shows the new version";
  // The second camera was not selected, so its row and firmware stay as they were.
  EXPECT_EQ(program.Row(kUpdateTab, program.Ip(1)).status, "未升级");
  EXPECT_EQ(FirmwareOf(1), (std::array<int, 4>{5, 1, 6, 20}));
  EXPECT_TRUE(program.Close());
}

// A camera that answers again after its reboot is upgraded only when it runs the image's version;
// either way the row shows the version read after the reboot.
TEST(UpgradeOutcome, OnlyACameraBackOnTheImagesVersionEndsDone) {
  constexpr std::array<std::uint32_t, 4> kNewImage{5, 1, 7, 3};
  constexpr std::array<std::uint32_t, 4> kCamerasImage{5, 1, 6, 20};
  struct Case {
    const char* name;
    BatchTab tab;
    bool failsToApply;
    bool versionUnreadable;
    std::array<std::uint32_t, 4> image;
    const char* status;
    int percent;
    const char* version;
  };
  // Each case gives the tab used, whether the camera stays on its old firmware, whether the
  // version can still be read, the image's version, and the expected status, percent and version.
  const Case cases[] = {
      {"version tab, the image applied", kUpdateTab, false, false, kNewImage, kUpgradeDone, 100, "5.1.7.3"},
      {"version tab, back on the old firmware", kUpdateTab, true, false, kNewImage, kUpgradeFailed, 0, "5.1.6.20"},
      {"version tab, version unreadable", kUpdateTab, false, true, kNewImage, kUpgradeFailed, 0, ""},
      {"picked image, the image applied", kSelfTab, false, false, kNewImage, kUpgradeDone, 100, "5.1.7.3"},
      {"picked image, back on the old firmware", kSelfTab, true, false, kNewImage, kUpgradeFailed, 0, "5.1.6.20"},
      {"picked image, version unreadable", kSelfTab, false, true, kNewImage, kUpgradeFailed, 0, ""},
      // The version read before the upgrade is the image's: only a version read after it counts.
      {"picked image of the camera's own version, version unreadable", kSelfTab, false, true, kCamerasImage,
       kUpgradeFailed, 0, ""},
  };
  // A fresh program and camera for each case, so no state carries over between cases.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BatchProgram program;
    program.AddCameras(1);
    // With this flag the camera reboots but keeps its old firmware.
    program.Camera(0).With([&](camsim::CameraState& state) { state.updateFailsToApply = c.failsToApply; });
    program.WriteImage(kImage, c.image);
    program.Start();
    ASSERT_TRUE(program.WaitForRows(1));
    const std::string ip = program.Ip(0);
    // Before the upgrade every case shows the camera's own version, read at login.
    ASSERT_EQ(program.Row(c.tab, ip).version, "5.1.6.20");
    // The fault is set after the login's read, so only version reads made after this point fail.
    if (c.versionUnreadable) {
      program.Camera(0).Faults().Set(Operation::GetFirmwareVersion, camsim::Fault{camera::protocol::Status::Failed});
    }
    // The picked-image tab needs the image chosen first; the file dialog is answered with the same
    // file the version folder holds.
    if (c.tab == kSelfTab) {
      ASSERT_TRUE(program.ShowTab(kSelfTab));
      program.Driver().AnswerNextFileDialog(program.Folder().Path(kImage));
      ASSERT_TRUE(program.Click("btn_self_browse"));
    }
    ASSERT_TRUE(program.ClickRow(c.tab, ip, "dlg_btn_update"));
    // Waits for either final status, because the expected one differs by case.
    ASSERT_TRUE(program.RunUntil(
        [&] {
          const RowView row = program.Row(c.tab, ip);
          return !row.busy && (row.status == kUpgradeDone || row.status == kUpgradeFailed);
        },
        200s));
    const RowView row = program.Row(c.tab, ip);
    EXPECT_EQ(row.status, c.status);
    // A finished upgrade shows 100 and a failed one shows 0.
    EXPECT_EQ(row.percent, std::to_string(c.percent));
    EXPECT_EQ(row.version, c.version);
    EXPECT_EQ(program.Row(kConfigTab, ip).version, c.version) << "every tab shows the version read";
    // Every case reboots exactly once, failed ones included: the outcome is judged after the
    // reboot.
    EXPECT_EQ(program.Camera(0).Calls().CountOf(Operation::Reboot), 1u);
    EXPECT_TRUE(program.Close());
  }
}

TEST_F(UpdateTab, ABusyRowIsNeitherRemovedNorLostBySortingAndTheWindowStaysOpen) {
  program.AddCameras(3);
  program.WriteImage(kImage, {5, 1, 7, 3});
  program.Start();
  ASSERT_TRUE(program.WaitForRows(3));
  ASSERT_TRUE(program.ClickRow(kUpdateTab, program.Ip(1), "dlg_btn_update"));
  // Six seconds passes the first poll at 5 s, so the row is mid-upgrade at 50.
  program.RunFor(6s);
  ASSERT_EQ(program.Row(kUpdateTab, program.Ip(1)).percent, "50");

  // Queues the answer for the message box that the remove click raises.
  program.Driver().AnswerNextMessageBox("ok");
  ASSERT_TRUE(program.ClickRow(kUpdateTab, program.Ip(1), "dlg_btn_remove"));
  EXPECT_EQ(program.Driver().MessageBoxTexts().back(), "正在升级，不能移除设备！");
  // The refusal leaves all three rows in place.
  EXPECT_EQ(program.Rows(kUpdateTab).size(), 3u);

  // A sort rebuilds the idle rows and keeps the busy one as it is.
  ASSERT_TRUE(program.ClickHeader(kUpdateTab, "设备IP"));
  std::vector<RowView> rows = program.Rows(kUpdateTab);
  ASSERT_EQ(rows.size(), 3u);
  // The first IP sort is descending, so camera 2 leads, while the busy row stays at index 1 with
  // its progress.
  EXPECT_EQ(rows[0].ip, program.Ip(2));
  EXPECT_EQ(rows[1].ip, program.Ip(1));
  EXPECT_TRUE(rows[1].busy);
  EXPECT_EQ(rows[1].percent, "50");

  // The tab in view works: the close is refused.
  program.Driver().AnswerNextMessageBox("ok");
  ASSERT_TRUE(program.Click("closebtn"));
  EXPECT_EQ(program.Driver().MessageBoxTexts().back(), "正在进行操作，关闭程序可能造成操作失败！");
  // The driver checks that the window still exists after the refused close.
  EXPECT_TRUE(program.Driver().Get<bool>([&] { return os::IsWindow(program.Window()); }));

  ASSERT_TRUE(program.RunUntil([&] { return Settled(kUpdateTab, 1, kUpgradeDone); }, 120s));
  // An idle row goes; the next sort brings it back.
  ASSERT_TRUE(program.ClickRow(kUpdateTab, program.Ip(0), "dlg_btn_remove"));
  EXPECT_EQ(program.Rows(kUpdateTab).size(), 2u);
  // The second IP sort is ascending, and it lists the removed idle row again.
  ASSERT_TRUE(program.ClickHeader(kUpdateTab, "设备IP"));
  rows = program.Rows(kUpdateTab);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].ip, program.Ip(0));

  const auto closing = program.Now();
  EXPECT_TRUE(program.Close());
  EXPECT_GE(program.Now() - closing, 10s) << "the dialog waits at least 10 s for device threads";
}

TEST_F(UpdateTab, ACameraUpgradingInOneTabIsLeftAloneByTheOthers) {
  program.AddCameras(2);
  program.WriteImage(kImage, {5, 1, 7, 3});
  // A configuration file that sets only the real-show text, which is what camera 0 must not
  // receive.
  const std::string file = program.Folder().Write("show.json", "{ \"real_show\" : { \"szRealData\" : \"Q\" } }");
  program.Start();
  ASSERT_TRUE(program.WaitForRows(2));
  ASSERT_TRUE(program.ClickRow(kUpdateTab, program.Ip(0), "dlg_btn_update"));

  ASSERT_TRUE(program.ShowTab(kConfigTab));
  program.Driver().AnswerNextFileDialog(file);
  ASSERT_TRUE(program.Click("btn_browse"));
  // While camera 0 upgrades, its config row has both its action and its login disabled.
  const RowView claimed = program.Row(kConfigTab, program.Ip(0));
  EXPECT_FALSE(claimed.actionEnabled);
  EXPECT_FALSE(claimed.loginEnabled);
  // Select-all takes in camera 0's row too; the run below has to skip it.
  ASSERT_TRUE(program.Click("dlg_opt_config_select_all"));
  ASSERT_TRUE(program.Click("btn_config"));
  ASSERT_TRUE(program.RunUntil([&] { return Settled(kConfigTab, 1, "导入完成"); }, 30s));
  // Camera 0 keeps its initial status, and the simulator saw no real-show call for it.
  EXPECT_EQ(program.Row(kConfigTab, program.Ip(0)).status, "未导入");
  EXPECT_EQ(program.Camera(0).Calls().CountOf(Operation::SetRealShowText), 0u);

  ASSERT_TRUE(program.RunUntil([&] { return Settled(kUpdateTab, 0, kUpgradeDone); }, 120s));
  EXPECT_TRUE(program.Row(kConfigTab, program.Ip(0)).actionEnabled) << "given back when the upgrade ended";
  EXPECT_TRUE(program.Row(kConfigTab, program.Ip(0)).loginEnabled);
  EXPECT_TRUE(program.Close());
}

TEST_F(UpdateTab, TheStartButtonWaitsASecondEvenWithNothingSelected) {
  program.AddCameras(1);
  program.Start();
  ASSERT_TRUE(program.WaitForRows(1));
  ASSERT_TRUE(program.Click("btn_update"));
  // The button is still disabled at 900 ms and enabled again by 1100 ms, so it stays off for about
  // one second.
  EXPECT_FALSE(program.Driver().IsEnabled("btn_update"));
  program.RunFor(900ms);
  EXPECT_FALSE(program.Driver().IsEnabled("btn_update"));
  program.RunFor(200ms);
  EXPECT_TRUE(program.Driver().IsEnabled("btn_update"));
  // Nothing was selected, so no row started.
  EXPECT_EQ(program.Row(kUpdateTab, program.Ip(0)).status, "未升级");
  EXPECT_TRUE(program.Close());
}

TEST_F(UpdateTab, TheVersionSortComparesNumbers) {
  camsim::CameraProfile profile;
  for (const auto& version : {std::array<int, 4>{5, 1, 7, 3}, {5, 1, 16, 0}, {5, 1, 6, 20}}) {
    profile.firmwareVersion = version;
    program.AddCameras(1, profile);
  }
  program.Start();
  ASSERT_TRUE(program.WaitForRows(3));
  const auto versions = [&](BatchTab tab) {
    std::vector<std::string> texts;
    for (const RowView& row : program.Rows(tab)) texts.push_back(row.version);
    return texts;
  };
  ASSERT_TRUE(program.ClickHeader(kUpdateTab, "当前版本"));
  EXPECT_EQ(versions(kUpdateTab), (std::vector<std::string>{"5.1.16.0", "5.1.7.3", "5.1.6.20"}));
  // The direction is the program's: the next version sort, in any tab, goes the other way.
  ASSERT_TRUE(program.ClickHeader(kSelfTab, "当前版本"));
  EXPECT_EQ(versions(kSelfTab), (std::vector<std::string>{"5.1.6.20", "5.1.7.3", "5.1.16.0"}));
  ASSERT_TRUE(program.ClickHeader(kSelfTab, "设备IP"));
  EXPECT_EQ(program.Rows(kSelfTab)[0].ip, program.Ip(2)) << "the first IP sort is descending";
  ASSERT_TRUE(program.ClickHeader(kSelfTab, "设备IP"));
  EXPECT_EQ(program.Rows(kSelfTab)[0].ip, program.Ip(0));
  EXPECT_TRUE(program.Close());
}

// Sets only the update writing time and the reboot downtime, and leaves every other timing at its
// default.
camsim::SimulatorOptions CameraTiming(std::chrono::milliseconds updateWriting, std::chrono::milliseconds rebootDowntime) {
  camsim::SimulatorOptions options;
  options.timing.updateWriting = updateWriting;
  options.timing.rebootDowntime = rebootDowntime;
  return options;
}

class SlowUpdate : public UpdateTab {
 protected:
  // Writing takes 1000 s, far longer than the program keeps polling.
  SlowUpdate() : UpdateTab(CameraTiming(1000s, 20s)) {}
};

TEST_F(SlowUpdate, AnUpdateThatDoesNotFinishWithinItsPollsFailsWithoutAReboot) {
  program.AddCameras(1);
  program.WriteImage(kImage, {5, 1, 7, 3});
  program.Start();
  ASSERT_TRUE(program.WaitForRows(1));
  const auto start = program.Now();
  ASSERT_TRUE(program.ClickRow(kUpdateTab, program.Ip(0), "dlg_btn_update"));
  ASSERT_TRUE(program.RunUntil([&] { return Settled(kUpdateTab, 0, kUpgradeFailed); }, 400s));
  // 5 s, then 300 polls a second apart.
  EXPECT_EQ(program.Now() - start, 305s);
  EXPECT_EQ(program.Camera(0).Calls().CountOf(Operation::Reboot), 0u);
  // One poll at 5 s and 300 more at 6 through 305 s make 301.
  EXPECT_EQ(program.Camera(0).Calls().CountOf(Operation::GetUpdateState), 301u);
  const RowView row = program.Row(kUpdateTab, program.Ip(0));
  EXPECT_EQ(row.percent, "0");
  EXPECT_EQ(row.progress, 1);
  // A failed row is idle again, so it can be restarted.
  EXPECT_TRUE(row.actionEnabled) << "a finished row can be started again";
  EXPECT_TRUE(program.Close());
}

class LongReboot : public UpdateTab {
 protected:
  // The 6-minute downtime is past the picked-image tab's 5-minute wait and within the version
  // tab's 8.
  LongReboot() : UpdateTab(CameraTiming(5s, 6min)) {}
};

TEST_F(LongReboot, TheVersionTabWaitsEightMinutesForTheRebootAndThePickedImageTabFive) {
  program.AddCameras(2);
  program.WriteImage(kImage, {5, 1, 7, 3});
  const std::string picked = program.WriteImage("picked/any name.bin", {5, 3, 1, 9});
  program.Start();
  ASSERT_TRUE(program.WaitForRows(2));
  ASSERT_TRUE(program.ClickRow(kUpdateTab, program.Ip(0), "dlg_btn_update"));

  ASSERT_TRUE(program.ShowTab(kSelfTab));
  EXPECT_FALSE(program.Row(kSelfTab, program.Ip(1)).actionEnabled) << "no image picked yet";
  program.Driver().AnswerNextFileDialog(picked);
  ASSERT_TRUE(program.Click("btn_self_browse"));
  EXPECT_EQ(program.Driver().Text("edit_self_importfile"), picked);
  EXPECT_EQ(program.Driver().FileDialogRequests().back().title, "选择镜像文件");
  EXPECT_TRUE(program.Row(kSelfTab, program.Ip(1)).actionEnabled);
  EXPECT_FALSE(program.Row(kSelfTab, program.Ip(0)).actionEnabled) << "camera 0 upgrades in the other tab";
  // Only camera 1 is checked, so the start button does not touch camera 0.
  ASSERT_TRUE(program.CheckRows(kSelfTab, {program.Ip(1)}));
  ASSERT_TRUE(program.Click("btn_self_update"));
  program.RunFor(3s);
  ASSERT_TRUE(os::CreateDirectories(LPR_BATCH_SCREENSHOT_DIR));
  // Saves a picture of the window mid-upgrade into the directory the build defines.
  EXPECT_TRUE(program.Driver().SaveScreenshot(program.Window(), std::string(LPR_BATCH_SCREENSHOT_DIR) + "/self.png"));

  ASSERT_TRUE(program.RunUntil(
      [&] { return Settled(kUpdateTab, 0, kUpgradeDone) && Settled(kSelfTab, 1, kUpgradeFailed); }, 20min));
  // The picked image was sent as it lies, and the camera took it, but came back too late.
  EXPECT_EQ(program.Camera(1).Calls().CountOf(Operation::Reboot), 1u);
  EXPECT_EQ(FirmwareOf(0), (std::array<int, 4>{5, 1, 7, 3}));
  EXPECT_EQ(program.Row(kUpdateTab, program.Ip(0)).version, "5.1.7.3");
  EXPECT_TRUE(program.Close());
}

TEST_F(UpdateTab, ThePickedImageTabStartsNothingWithoutAnImageAndPollsFirstAfterTwoSeconds) {
  program.AddCameras(1);
  const std::string picked = program.WriteImage("picked/lpr.bin", {5, 1, 7, 3});
  program.Start();
  ASSERT_TRUE(program.WaitForRows(1));
  ASSERT_TRUE(program.ShowTab(kSelfTab));
  ASSERT_TRUE(program.CheckRows(kSelfTab, {program.Ip(0)}));
  // With no image picked, the start does nothing for ten seconds: no update begins and the status
  // stays unchanged.
  ASSERT_TRUE(program.Click("btn_self_update"));
  program.RunFor(10s);
  EXPECT_EQ(program.Camera(0).Calls().CountOf(Operation::UpdateBegin), 0u);
  EXPECT_EQ(program.Row(kSelfTab, program.Ip(0)).status, "未升级");

  program.Driver().AnswerNextFileDialog(picked);
  ASSERT_TRUE(program.Click("btn_self_browse"));
  const auto start = program.Now();
  // The timer starts after the image is picked, so the 2 s measures from the start click.
  ASSERT_TRUE(program.Click("btn_self_update"));
  const std::vector<Seen> seen = Watch(kSelfTab, 0, 200s);
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen[1].status, kUpgrading);
  EXPECT_EQ(seen[1].percent, "50");
  EXPECT_EQ(seen[1].at - start, 2s) << "the first poll comes 2 s after the picked image was sent";
  EXPECT_EQ(seen.back().status, kUpgradeDone);
  EXPECT_TRUE(program.Close());
}

TEST_F(UpdateTab, AWindowDestroyedMidUpgradeStopsItsWorkerAtTheNextCheck) {
  program.AddCameras(1);
  program.WriteImage(kImage, {5, 1, 7, 3});
  program.Start();
  ASSERT_TRUE(program.WaitForRows(1));
  ASSERT_TRUE(program.ClickRow(kUpdateTab, program.Ip(0), "dlg_btn_update"));
  // Seven seconds is past the first poll at 5 s, so the worker is between polls.
  program.RunFor(7s);
  ASSERT_EQ(program.Row(kUpdateTab, program.Ip(0)).percent, "50");
  // Destroys the window without the close button, which skips the close's wait.
  program.Destroy();
  // No device thread is left running, and the reboot that would follow the update was never sent.
  EXPECT_EQ(GetBatchThreads().Running(), 0);
  EXPECT_EQ(program.Camera(0).Calls().CountOf(Operation::Reboot), 0u);
}

TEST_F(UpdateTab, WorkersWaitingForAPermitWhenTheWindowEndsSendNoImage) {
  constexpr int kCameras = 5;
  program.AddCameras(kCameras);
  program.WriteImage(kImage, {5, 1, 7, 3});
  program.Start();
  ASSERT_TRUE(program.WaitForRows(kCameras));
  ASSERT_TRUE(program.ShowTab(kUpdateTab));
  // Selects all five cameras and starts them at once.
  ASSERT_TRUE(program.Click("dlg_opt_update_select_all"));
  ASSERT_TRUE(program.Click("btn_update"));
  // After two seconds the permit holders have sent their image and the others are still waiting.
  program.RunFor(2s);
  program.Destroy();
  EXPECT_EQ(GetBatchThreads().Running(), 0);
  int sent = 0;
  // Counts the cameras that saw an update begin at least once.
  for (int i = 0; i < kCameras; ++i) {
    if (program.Camera(i).Calls().CountOf(Operation::UpdateBegin) > 0) ++sent;
  }
  EXPECT_EQ(sent, 3) << "three permits; the two waiting workers stop once they get theirs";
}

}  // namespace
