// The native-window model: kinds of windows, coordinates, activation, keyboard focus, capture.

#include "platform/ui/core/NativeWindow.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>

#include "platform/os/WindowSystem.h"
#include "platform/ui/host/Host.h"
#include "platform/ui/test/Driver.h"
#include "tests/ui/CoreTestSupport.h"

namespace ui {
namespace {

// Records what a window receives.
class Recorder : public IWindowProcedure {
 public:
  // Records each message id, and the point for button-down and mouse-move messages, then passes
  // the message on to default processing.
  LRESULT WindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    messages.push_back(message);
    // lParam packs the client coordinates of the pointer.
    if (message == WM_LBUTTONDOWN || message == WM_MOUSEMOVE) points.push_back(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    return DefWindowProc(hwnd, message, wParam, lParam);
  }
  int Count(UINT message) const { return static_cast<int>(std::count(messages.begin(), messages.end(), message)); }
  std::vector<UINT> messages;
  std::vector<POINT> points;
};

using testing::MakeNativeWindow;

class NativeWindowTest : public ::testing::Test {
 protected:
  test::Driver driver;
  Recorder topRecorder, childRecorder, popupRecorder, otherRecorder;
  HWND top = nullptr, child = nullptr, popup = nullptr, other = nullptr;

  void SetUp() override {
    // Every window call in these tests goes through driver.Run, including the creation and
    // destruction here.
    driver.Run([&] {
      // Top-level and popup rects are in screen coordinates, while the child's rect is relative to
      // top's client area.
      top = MakeNativeWindow(&topRecorder, WS_CAPTION, RECT{100, 50, 500, 350}, nullptr, "top");
      child = MakeNativeWindow(&childRecorder, WS_CHILD | WS_VISIBLE, RECT{20, 30, 120, 60}, top);
      // The popup is owned by top, not a child of it.
      popup = MakeNativeWindow(&popupRecorder, WS_POPUP, RECT{300, 200, 400, 260}, top, "popup");
      other = MakeNativeWindow(&otherRecorder, WS_CAPTION, RECT{600, 50, 700, 150}, nullptr, "other");
      // Only top is shown here; the popup and other stay hidden until a test shows them.
      ShowWindow(top, SW_SHOW);
    });
  }
  void TearDown() override {
    driver.Run([&] {
      // Destroying top also takes its child and popup, so only the two top-level windows are named
      // here.
      DestroyWindow(top);
      DestroyWindow(other);
    });
  }
};

TEST_F(NativeWindowTest, ClientAndScreenCoordinatesMapThroughParents) {
  driver.Run([&] {
    struct Case {
      HWND window;
      POINT client;
      POINT screen;
    };
    // For example, child's client (5,6) maps to screen (100+20+5, 50+30+6) = (125,86), because
    // top's client origin equals its window origin.
    for (const Case& c : {Case{top, {0, 0}, {100, 50}}, Case{child, {5, 6}, {125, 86}}, Case{popup, {1, 2}, {301, 202}}}) {
      POINT pt = c.client;
      ASSERT_TRUE(ClientToScreen(c.window, &pt));
      EXPECT_EQ(pt.x, c.screen.x);
      EXPECT_EQ(pt.y, c.screen.y);
      ASSERT_TRUE(ScreenToClient(c.window, &pt));
      EXPECT_EQ(pt.x, c.client.x);
      EXPECT_EQ(pt.y, c.client.y);
    }
    RECT rc{};
    // In screen coordinates, left is 100+20 = 120 and bottom is 50+60 = 110.
    GetWindowRect(child, &rc);
    EXPECT_EQ(rc.left, 120);
    EXPECT_EQ(rc.bottom, 110);
    // The client rect starts at 0, so right is the width, 120 - 20 = 100.
    GetClientRect(child, &rc);
    EXPECT_EQ(rc.right, 100);
    EXPECT_EQ(GetParent(child), top);
    EXPECT_EQ(GetParent(popup), top);  // the owner
    EXPECT_EQ(GetAncestorRoot(child), top);
    // The popup is its own root, even though GetParent reports its owner.
    EXPECT_EQ(GetAncestorRoot(popup), popup);
    EXPECT_TRUE(IsChild(top, child));
    EXPECT_FALSE(IsChild(top, popup));
    const RECT work = GetWorkArea();
    EXPECT_GT(RectWidth(work), 0);
  });
}

TEST_F(NativeWindowTest, ShowingWithoutActivationKeepsTheActiveWindowAndFocus) {
  driver.Run([&] {
    EXPECT_EQ(GetActiveWindow(), top);
    EXPECT_EQ(GetFocus(), top);
    // Made visible without taking activation or focus.
    ShowWindow(popup, SW_SHOWNOACTIVATE);
    EXPECT_TRUE(IsWindowVisible(popup));
    EXPECT_EQ(GetActiveWindow(), top);
    // A plain show activates other, so activation and focus leave top.
    ShowWindow(other, SW_SHOW);
    EXPECT_EQ(GetActiveWindow(), other);
    EXPECT_GE(topRecorder.Count(WM_ACTIVATE), 2);  // activated, then deactivated
    EXPECT_EQ(topRecorder.Count(WM_KILLFOCUS), 1);
  });
}

TEST_F(NativeWindowTest, FocusMovesWithKillAndSetFocusAndFocusingAChildActivatesItsWindow) {
  driver.Run([&] {
    ShowWindow(other, SW_SHOW);
    // SetFocus returns the window that had focus before, here other, and focusing child activates
    // its root, top.
    EXPECT_EQ(SetFocus(child), other);
    EXPECT_EQ(GetActiveWindow(), top);
    EXPECT_EQ(GetFocus(), child);
    EXPECT_EQ(childRecorder.Count(WM_SETFOCUS), 1);
    SetFocus(top);
    EXPECT_EQ(childRecorder.Count(WM_KILLFOCUS), 1);
    SetFocus(child);
    // Destroys the child while it holds the focus.
    DestroyWindow(child);
    child = nullptr;
    EXPECT_EQ(GetFocus(), top);  // a child's focus falls back to its parent
  });
}

TEST_F(NativeWindowTest, ClicksGoToTheChildUnderThePointerOrToTheCaptureWindow) {
  // The point is in top's client coordinates; (30,40) falls inside child at (20,30), so child gets
  // it at (10,10).
  driver.ClickAt(top, POINT{30, 40});
  driver.Run([&] {
    ASSERT_EQ(childRecorder.Count(WM_LBUTTONDOWN), 1);
    EXPECT_EQ(childRecorder.points.back().x, 10);
    EXPECT_EQ(childRecorder.points.back().y, 10);
    EXPECT_EQ(topRecorder.Count(WM_LBUTTONDOWN), 0);
    SetCapture(child);
  });
  driver.ClickAt(top, POINT{300, 200});  // far outside the child
  driver.Run([&] {
    EXPECT_EQ(childRecorder.Count(WM_LBUTTONDOWN), 2);
    // Under capture, the point stays relative to child: 300 - 20 = 280.
    EXPECT_EQ(childRecorder.points.back().x, 280);
    EXPECT_EQ(topRecorder.Count(WM_LBUTTONDOWN), 0);
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
    EnableWindow(top, false);
  });
  driver.ClickAt(top, POINT{300, 200});
  driver.Run([&] { EXPECT_EQ(topRecorder.Count(WM_LBUTTONDOWN), 0); });  // disabled: no input
}

TEST_F(NativeWindowTest, DestroyingAWindowDestroysItsChildrenAndOwnedWindowsAndTheirTimers) {
  driver.Run([&] {
    // A 10 ms timer on the child, which is destroyed with top just below.
    SetTimer(child, 1, 10);
    DestroyWindow(top);
    EXPECT_FALSE(IsWindow(top));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_FALSE(IsWindow(popup));
    EXPECT_EQ(childRecorder.Count(WM_DESTROY), 1);
    EXPECT_EQ(popupRecorder.Count(WM_NCDESTROY), 1);
    // other was never shown, so no window becomes active.
    EXPECT_EQ(GetActiveWindow(), nullptr);
  });
  // Virtual time goes well past the 10 ms timer, which must not fire for a destroyed window.
  driver.AdvanceClock(std::chrono::milliseconds(100));
  driver.Run([&] { EXPECT_EQ(childRecorder.Count(WM_TIMER), 0); });
}

// The clock moves after the window thread read the time of its next timer and before it waits:
// that timer still fires, with nothing else to wake the thread (the driver stays away meanwhile).
TEST_F(NativeWindowTest, ATimerTheClockReachesJustBeforeTheThreadWaitsStillFires) {
  // A private message that starts the timer from inside the window procedure.
  constexpr UINT kStartTimer = WM_USER + 1;
  class TimerWindow : public IWindowProcedure {
   public:
    explicit TimerWindow(os::VirtualClock& clock) : m_clock(clock) {}
    LRESULT WindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
      if (message == kStartTimer) {
        SetTimer(hwnd, 1, 100);
        // Runs when the window thread next waits, after it has read the new timer's due time, and
        // advances the clock exactly to it.
        m_clock.BeforeNextWait([this] { m_clock.Advance(std::chrono::milliseconds(100)); });
      }
      // The exchange lets set_value run only once, because a second call on the same promise would
      // throw.
      if (message == WM_TIMER && !m_signalled.exchange(true)) fired.set_value();
      return DefWindowProc(hwnd, message, wParam, lParam);
    }
    std::promise<void> fired;

   private:
    os::VirtualClock& m_clock;
    std::atomic<bool> m_signalled{false};
  } timerWindow(*driver.Clock());
  HWND timed = nullptr;
  driver.Run([&] { timed = MakeNativeWindow(&timerWindow, WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, top); });
  // Posted directly instead of through driver.Run, so the driver stays away while the thread
  // waits.
  ASSERT_TRUE(os::PostMessage(timed, kStartTimer, 0, 0));
  EXPECT_EQ(timerWindow.fired.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
  driver.Run([&] { DestroyWindow(timed); });
}

TEST_F(NativeWindowTest, OnlyAChildThatAppearsOrGoesRepaintsItsParent) {
  // Waits until startup paints have been delivered, so the baseline count is stable.
  driver.WaitUntilIdle();
  const int paints = driver.Get<int>([&] { return topRecorder.Count(WM_PAINT); });
  driver.Run([&] { ShowWindow(child, SW_SHOWNOACTIVATE); });  // shown already
  EXPECT_EQ(driver.Get<int>([&] { return topRecorder.Count(WM_PAINT); }), paints);
  // Hiding the child repaints top exactly once.
  driver.Run([&] { ShowWindow(child, SW_HIDE); });
  EXPECT_EQ(driver.Get<int>([&] { return topRecorder.Count(WM_PAINT); }), paints + 1);
}

TEST_F(NativeWindowTest, WindowTextIsCutOnACharacterBoundary) {
  driver.Run([&] {
    SetWindowText(top, "ab\xD6\xD0");  // "ab" and one double-byte character
    char buffer[4];
    // A 4-byte buffer holds 3 text bytes plus the terminator; bytes 3 and 4 form one character, so
    // the copy stops at 2 rather than split it.
    EXPECT_EQ(GetWindowText(top, buffer, sizeof buffer), 2);
    EXPECT_STREQ(buffer, "ab");
    // The length counts bytes, not characters.
    EXPECT_EQ(GetWindowTextLength(top), 4);
    EXPECT_EQ(SendMessage(top, WM_GETTEXTLENGTH), 4);
  });
}

}  // namespace
}  // namespace ui
