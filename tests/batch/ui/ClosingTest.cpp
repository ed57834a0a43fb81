// Closing the main dialog: only the tab in view keeps it open. The window leaves the screen at
// once; the dialog then waits for the device threads and for every worker before it deletes the
// operators, so that no worker runs under what is gone.

#include <chrono>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "batch/BatchThreads.h"
#include "batch/CountingSemaphore.h"
#include "batch/DlgBatchOperationCfg.h"
#include "tests/batch/ui/BatchProgram.h"

namespace {

using camera::protocol::Operation;
using namespace std::chrono_literals;

constexpr char kImage[] = "version/lpr_5.1.7.3.bin";

// Records when the window was hidden, on the program's clock.
class HideWatch : public ui::IMessageFilterUI {
 public:
  LRESULT MessageHandler(UINT message, WPARAM wParam, LPARAM, bool& handled) override {
    if (message == WM_SHOWWINDOW && wParam == 0 && !m_hiddenAt) m_hiddenAt = os::CurrentClock().Now();
    handled = false;
    return 0;
  }
  std::optional<os::Clock::Duration> HiddenAt() const { return m_hiddenAt; }

 private:
  std::optional<os::Clock::Duration> m_hiddenAt;
};

TEST(BatchClosing, TheWindowLeavesTheScreenBeforeTheWaitForDeviceThreads) {
  BatchProgram program;
  program.AddCameras(1);
  program.Start();
  ASSERT_TRUE(program.WaitForRows(1));
  HideWatch watch;
  program.Driver().Run([&] { program.Dialog()->GetPaintManager()->AddMessageFilter(&watch); });
  ASSERT_TRUE(program.Close());
  ASSERT_TRUE(watch.HiddenAt()) << "the close button hides the window";
  EXPECT_GE(os::CurrentClock().Now() - *watch.HiddenAt(), std::chrono::seconds(10))
      << "hidden before the wait for device threads, which keeps its length";
}

// Work in the other tabs does not keep the window open. In the update tab one camera settles
// after its reboot and another is polled; in the configuration tab a camera is importing. The
// close is asked from the idle tab in view.
TEST(BatchClosing, WorkInAnotherTabLetsTheWindowCloseAndRunsOnUntilTheDialogHasWaitedForIt) {
  constexpr int kSettling = 0, kImporting = 1, kPolled = 2;
  BatchProgram program;
  program.AddCameras(3);
  program.WriteImage(kImage, {5, 1, 7, 3});
  // The import's call to this camera is held until the close has been let through: the import
  // surely runs when the close is clicked.
  camsim::Fault held;
  held.gate = std::make_shared<camsim::FaultGate>();
  held.times = 1;
  program.Camera(kImporting).Faults().Set(Operation::SetDefaultProvince, held);
  const std::string file = program.Folder().Write(
      "two.json", R"({ "province_info" : { "nCurrIndex" : 5 }, "real_show" : { "szRealData" : "Q" } })");
  program.Start();
  ASSERT_TRUE(program.WaitForRows(3));

  ASSERT_TRUE(program.ClickRow(kUpdateTab, program.Ip(kSettling), "dlg_btn_update"));
  // Back from its reboot: the camera answers again, and its worker lets it settle for 30 s.
  ASSERT_TRUE(program.RunUntil(
      [&] {
        camsim::SimCamera& camera = program.Camera(kSettling);
        return camera.Calls().CountOf(Operation::Reboot) == 1 && camera.IsUp();
      },
      120s));
  program.RunFor(6s);
  ASSERT_TRUE(program.ClickRow(kUpdateTab, program.Ip(kPolled), "dlg_btn_update"));
  program.RunFor(7s);
  ASSERT_EQ(program.Row(kUpdateTab, program.Ip(kPolled)).percent, "50");
  ASSERT_EQ(program.Row(kUpdateTab, program.Ip(kSettling)).status, "正在重启");
  const std::size_t polls = program.Camera(kPolled).Calls().CountOf(Operation::GetUpdateState);
  const std::size_t versionReads = program.Camera(kSettling).Calls().CountOf(Operation::GetFirmwareVersion);

  ASSERT_TRUE(program.ShowTab(kConfigTab));
  program.Driver().AnswerNextFileDialog(file);
  ASSERT_TRUE(program.Click("btn_browse"));
  const int freeImportSlots = ImportSlots().Available();
  ASSERT_TRUE(program.ClickRow(kConfigTab, program.Ip(kImporting), "dlg_btn_import"));
  ASSERT_TRUE(held.gate->WaitUntilHeld(1, 20s));

  ASSERT_TRUE(program.ShowTab(kSelfTab));
  ASSERT_TRUE(program.Row(kConfigTab, program.Ip(kImporting)).busy);
  // Asked only once the close has been let through: the held call then goes on. Time moves once
  // the import has ended by itself, as its wait for the camera's answer is on the program's clock.
  const bool closed = program.Close([&] {
    held.gate->Open();
    return ImportSlots().Available() == freeImportSlots;
  });
  // A refused close leaves its notice open, and the import held.
  if (!closed) program.Driver().AnswerMessageBox("ok");
  held.gate->Open();
  ASSERT_TRUE(closed) << "the tab in view is idle";
  EXPECT_EQ(program.Driver().MessageBoxTexts().size(), 0u);

  // Nothing of the dialog's runs any more: it waited for every worker before it went.
  EXPECT_EQ(GetBatchThreads().Running(), 0);
  // The import ran to its end.
  EXPECT_EQ(program.Camera(kImporting).Calls().CountOf(Operation::SetRealShowText), 1u);
  // The polled update stopped at its next check.
  EXPECT_EQ(program.Camera(kPolled).Calls().CountOf(Operation::GetUpdateState), polls);
  EXPECT_EQ(program.Camera(kPolled).Calls().CountOf(Operation::Reboot), 0u);
  // The settling update outlasted the dialog's 10 s wait and read the camera's version at its end.
  EXPECT_EQ(program.Camera(kSettling).Calls().CountOf(Operation::GetFirmwareVersion), versionReads + 1);
}

}  // namespace
