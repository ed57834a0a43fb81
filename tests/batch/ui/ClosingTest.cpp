// Closing the main dialog: only the tab in view keeps it open. The window leaves the screen at
// once; the dialog then waits for the device threads and for every worker before it deletes the
// operators, so that no worker runs under what is gone.

#include <chrono>
#include <optional>
#include <thread>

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

// Until `done`, in real time: what the program's threads do without time moving.
bool WaitFor(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// Work in the other tabs does not keep the window open. In the update tab one camera settles
// after its reboot and another is polled; in the configuration tab a camera is importing. The
// close is asked from the idle tab in view.
TEST(BatchClosing, WorkInAnotherTabLetsTheWindowCloseAndRunsOnUntilTheDialogHasWaitedForIt) {
  constexpr int kSettling = 0, kImporting = 1, kPolled = 2;
  BatchProgram program;
  program.AddCameras(3);
  program.WriteImage(kImage, {5, 1, 7, 3});
  // The import waits for this camera's answer, in real time, while time stands still.
  program.Camera(kImporting).Faults().Set(Operation::SetDefaultProvince, camsim::Fault{std::nullopt, 3s});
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
  ASSERT_TRUE(WaitFor([&] { return program.Camera(kImporting).Calls().CountOf(Operation::SetDefaultProvince) == 1; }));

  ASSERT_TRUE(program.ShowTab(kSelfTab));
  ASSERT_TRUE(program.Row(kConfigTab, program.Ip(kImporting)).busy);
  // Time moves once the import has ended by itself.
  const bool closed = program.Close([&] { return ImportSlots().Available() == freeImportSlots; });
  // A refused close leaves its notice open.
  if (!closed) program.Driver().AnswerMessageBox("ok");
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
