/*
 * Lets test code on another thread drive the windows served by a window thread, either one the
 * Driver starts itself or the thread that attaches it. Each query or input action is a lambda that
 * PostAndWait hands to that thread's ThreadQueue as a command, then waits until the queue has gone
 * idle after it. Most input actions then call AnswerPendingMessageBoxes, which finds the topmost
 * message box and clicks the oldest queued answer. The constructors swap in scripted file-dialog
 * and plain-message-box handlers and the destructor puts the previous ones back. The lists those
 * handlers and the test thread share are guarded by m_mutex.
 */
#include "platform/ui/test/Driver.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <future>
#include <thread>

#include "platform/ui/core/MessageLoop.h"
#include "platform/ui/core/NativeWindow.h"
#include "platform/ui/core/ThreadQueue.h"
#include "platform/ui/core/UIContainer.h"
#include "platform/ui/core/UIManager.h"
#include "platform/ui/core/UIRect.h"
#include "platform/ui/host/Host.h"
#include "platform/ui/render/Canvas.h"
#include "platform/ui/render/DrawContext.h"
#include "platform/ui/render/RenderEngine.h"

namespace ui::test {
namespace {

// A root window of this class counts as a message box, and its control of this name holds the text
// the box shows.
constexpr const char* kMessageBoxClass = "UIMessageBox";
constexpr const char* kMessageBoxText = "msg_text";


// A root window is its own root ancestor. A null handle never counts as one.
bool IsRootWindow(HWND hwnd) { return hwnd != nullptr && GetAncestorRoot(hwnd) == hwnd; }

// The visible root windows of the calling thread, oldest first, the active one last.
std::vector<HWND> RootWindowsInZOrder() {
  std::vector<HWND> roots;
  for (HWND hwnd : ThreadQueue::Current()->windows) {
    if (IsRootWindow(hwnd) && IsWindowVisible(hwnd)) roots.push_back(hwnd);
  }
  // Rotating moves the active window to the end and keeps the others in order: roots {A, B, C}
  // with B active become {A, C, B}. When the active window is not a visible root, the order stays
  // as found.
  const HWND active = GetActiveWindow();
  auto it = std::find(roots.begin(), roots.end(), active);
  if (it != roots.end()) std::rotate(it, it + 1, roots.end());
  return roots;
}

// Paint managers of a root window and of its child windows.
std::vector<CPaintManagerUI*> ManagersOf(HWND root) {
  std::vector<CPaintManagerUI*> managers;
  // Only the calling thread's windows are searched, so this has to run on the window thread,
  // inside a posted command.
  for (HWND hwnd : ThreadQueue::Current()->windows) {
    if (GetAncestorRoot(hwnd) != root) continue;
    if (CPaintManagerUI* manager = CPaintManagerUI::FromPaintWindow(hwnd)) managers.push_back(manager);
  }
  return managers;
}

// The part of the control that its parents show, in its window's client coordinates.
std::optional<RECT> ShownRect(CControlUI* control) {
  if (control == nullptr || !control->IsVisible()) return std::nullopt;
  RECT rc = control->GetPos();
  // Each ancestor's position clips the rectangle. If it does not meet any one of them, the control
  // is not shown at all.
  for (CControlUI* parent = control->GetParent(); parent != nullptr; parent = parent->GetParent()) {
    if (!IntersectRect(&rc, rc, parent->GetPos())) return std::nullopt;
  }
  // A clip that leaves zero width or height also counts as not shown.
  if (RectWidth(rc) <= 0 || RectHeight(rc) <= 0) return std::nullopt;
  return rc;
}

// The root window and the point in its client area where a user clicks the control.
bool ClickPoint(CControlUI* control, HWND* root, POINT* pt) {
  CPaintManagerUI* manager = control != nullptr ? control->GetManager() : nullptr;
  if (manager == nullptr) return false;
  const HWND paint = manager->GetPaintWindow();
  *root = GetAncestorRoot(paint);
  // Layout runs before the position is read, so GetPos reflects the current sizes.
  UpdateWindow(*root);  // lays the windows out
  const auto rc = ShownRect(control);
  if (!rc.has_value()) return false;
  // This is the centre of the shown part, e.g. {10, 20, 110, 60} gives (60, 40). It is then moved
  // through screen coordinates from the paint window, which may be a child, to the root's client
  // area.
  POINT p{(rc->left + rc->right) / 2, (rc->top + rc->bottom) / 2};
  ClientToScreen(paint, &p);
  ScreenToClient(*root, &p);
  *pt = p;
  return true;
}

// The control at the path "child/grandchild/..." inside `parent`, or nullptr.
CControlUI* FindInside(CControlUI* parent, const std::string& path) {
  std::size_t start = 0;
  CControlUI* current = parent;
  // Each slash-separated part is looked up by name among the current control's sub-controls. "a/b"
  // looks up "a", moves start past the slash, then looks up "b" and returns it. A missing control
  // or manager at any step gives nullptr.
  while (current != nullptr && start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    CPaintManagerUI* manager = current->GetManager();
    current = manager != nullptr ? manager->FindSubControlByName(current, part.c_str()) : nullptr;
    if (slash == std::string::npos) return current;
    start = slash + 1;
  }
  return nullptr;
}

// The edit window open over a control: the focused child window of its paint window, lying on it.
HWND EditWindowOver(CControlUI* control) {
  CPaintManagerUI* manager = control != nullptr ? control->GetManager() : nullptr;
  const HWND focus = GetFocus();
  // The focus must be a descendant of the control's paint window.
  if (manager == nullptr || focus == nullptr || !IsChild(manager->GetPaintWindow(), focus)) return nullptr;
  RECT edit{};
  GetWindowRect(focus, &edit);
  POINT centre{(edit.left + edit.right) / 2, (edit.top + edit.bottom) / 2};
  ScreenToClient(manager->GetPaintWindow(), &centre);
  // The focus counts only when its centre, in the paint window's client coordinates, falls inside
  // the control's position.
  return PtInRect(control->GetPos(), centre) ? focus : nullptr;
}

// A user's click (or double click) at a point of a root window's client area.
void InjectClick(HWND root, POINT pt, UINT down, UINT up, int times) {
  ThreadQueue::Current()->lastDownWindow = nullptr;  // a new click, however soon after the last one
  // The move comes first so the pointer is at the point before any press. A right-button down
  // carries MK_RBUTTON and any other down carries MK_LBUTTON. With times of 2 the sequence is
  // down, up, down, up.
  HostMouseEvent(root, WM_MOUSEMOVE, pt, 0);
  const WPARAM button = down == WM_RBUTTONDOWN ? MK_RBUTTON : MK_LBUTTON;
  for (int i = 0; i < times; ++i) {
    HostMouseEvent(root, down, pt, button);
    HostMouseEvent(root, up, pt, 0);
  }
}

// The window whose keyboard input goes to the focus: the focus's root, else the active window.
HWND KeyboardRoot() {
  const HWND focus = GetFocus();
  // When nothing has the focus, keys go to the active window.
  return focus != nullptr ? GetAncestorRoot(focus) : GetActiveWindow();
}

}  // namespace

// This state exists only for a Driver that runs its own thread. stopping is set by the destructor
// alone, and quits counts the loop's other endings.
struct Driver::ThreadState {
  std::thread thread;
  std::atomic<bool> stopping{false};
  std::atomic<int> quits{0};
};

Driver::Driver() : Driver(DriverOptions{}) {}

// The virtual clock is installed before the thread starts, so the window thread reads it from its
// first timer on. The constructor blocks on the future until the thread has published its queue.
// The lambda never touches `ready` after set_value, so capturing it by reference is enough.
Driver::Driver(const DriverOptions& options) : m_options(options), m_ownThread(true) {
  if (m_options.virtualClock) {
    m_clock = std::make_unique<os::VirtualClock>();
    os::SetClock(m_clock.get());
  }
  InstallDialogHandlers();
  m_thread = std::make_unique<ThreadState>();
  std::promise<std::shared_ptr<ThreadQueue>> ready;
  auto queue = ready.get_future();
  m_thread->thread = std::thread([this, &ready] {
    ready.set_value(ThreadQueue::Current());
    ThreadMain();
  });
  m_queue = queue.get();
}

// The attached driver uses the caller's own queue. With the virtual clock off, m_clock stays null
// and AdvanceClock waits in real time.
Driver::Driver(const DriverOptions& options, Attach) : m_options(options), m_queue(ThreadQueue::Current()) {
  m_options.virtualClock = false;
  InstallDialogHandlers();
}

std::unique_ptr<Driver> Driver::AttachToCurrentThread(const DriverOptions& options) {
  return std::unique_ptr<Driver>(new Driver(options, Attach{}));
}

// stopping is set before the quit, so ThreadMain neither counts it nor restarts the loop. The
// clock is removed only after the join, when the window thread can no longer read it. The dialog
// handlers are put back last, in both modes.
Driver::~Driver() {
  if (m_ownThread) {
    m_thread->stopping = true;
    m_queue->Quit(0);
    m_thread->thread.join();
    if (m_clock != nullptr) os::SetClock(nullptr);
  }
  os::SetScriptedOpenFileDialogHandler(std::move(m_previousFileDialog));
  os::SetScriptedPlainMessageBoxHandler(std::move(m_previousPlainMessageBox));
}

// The window list is read again after each DestroyWindow, since destroying a window changes it.
// The result tells whether any root window was found.
bool CloseEveryWindow() {
  bool found = false;
  for (;;) {
    const auto& windows = ThreadQueue::Current()->windows;
    auto root = std::find_if(windows.begin(), windows.end(), IsRootWindow);
    if (root == windows.end()) return found;
    found = true;
    DestroyWindow(*root);
  }
}

void Driver::ThreadMain() {
  // Each end of the loop that the destructor did not cause is counted and the loop starts again,
  // so a test sees quits through QuitCount while the thread keeps serving.
  while (!m_thread->stopping) {
    CPaintManagerUI::MessageLoop();
    if (!m_thread->stopping) ++m_thread->quits;
  }
  // What the test left open goes with the thread.
  CloseEveryWindow();
  RunDeferred(true);
}

void Driver::InstallDialogHandlers() {
  // The handler may be called from any thread, hence the lock. It records each request and answers
  // with the oldest queued path, or an empty string when none is queued.
  m_previousFileDialog = os::SetScriptedOpenFileDialogHandler([this](const os::OpenFileRequest& request) {
    std::lock_guard lock(m_mutex);
    m_fileRequests.push_back(request);
    if (m_fileAnswers.empty()) return std::string();
    std::string answer = m_fileAnswers.front();
    m_fileAnswers.erase(m_fileAnswers.begin());
    return answer;
  });
  // A plain box is recorded and reported as answered with "ok". The report is made after the lock
  // is released.
  m_previousPlainMessageBox = os::SetScriptedPlainMessageBoxHandler([this](HWND, const std::string& text,
                                                                             const std::string& caption) {
    {
      std::lock_guard lock(m_mutex);
      m_plainBoxes.push_back(PlainMessageBox{text, caption});
    }
    TellAnswered(text, "ok");
  });
}

void Driver::TellAnswered(const std::string& text, const std::string& button) const {
  if (m_options.onMessageBoxAnswered) m_options.onMessageBoxAnswered(text, button);
}

void Driver::SetDeadline(std::optional<std::chrono::steady_clock::time_point> deadline) { m_deadline = deadline; }

// With no deadline the wait limit is idleTimeout. Otherwise it is the time left, rounded up and
// clamped to [0, idleTimeout]: 1200.3 ms left with a 5000 ms timeout gives 1201 ms, and a passed
// deadline gives 0.
std::chrono::milliseconds Driver::WaitLimit() const {
  if (!m_deadline.has_value()) return m_options.idleTimeout;
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(*m_deadline - std::chrono::steady_clock::now());
  return std::clamp(left, std::chrono::milliseconds(0), m_options.idleTimeout);
}

// An attached driver has no thread state and reports 0.
int Driver::QuitCount() const { return m_thread != nullptr ? m_thread->quits.load() : 0; }

bool Driver::PostAndWait(const std::function<void()>& code, bool* finished) {
  // `code` refers to the caller's frame: once the caller gave up waiting, it must never start, and
  // once begun it ends before the caller goes on (unless it holds the thread longer than a call
  // may wait at all).
  struct Command {
    std::mutex mutex;
    std::condition_variable ended;
    bool started = false;
    bool cancelled = false;
    bool done = false;
  };
  auto command = std::make_shared<Command>();
  // PostCommand returns the idle generation as it was at posting. WaitForIdle waits for a later
  // one, which WaitForWork only counts once the command and everything else queued has run.
  const std::uint64_t before = m_queue->PostCommand([code, command] {
    {
      std::lock_guard lock(command->mutex);
      // Cancelling and starting both happen under this mutex, so exactly one of them wins.
      if (command->cancelled) return;
      command->started = true;
    }
    code();
    {
      std::lock_guard lock(command->mutex);
      command->done = true;
    }
    command->ended.notify_all();
  });
  const bool idle = m_queue->WaitForIdle(before, WaitLimit());
  std::unique_lock lock(command->mutex);
  // On timeout, a command not yet started is cancelled. One that has started is waited for up to
  // idleTimeout more, because `code` may refer to this caller's frame.
  if (!idle) {
    if (!command->started) command->cancelled = true;
    command->ended.wait_for(lock, m_options.idleTimeout, [&] { return !command->started || command->done; });
  }
  if (finished != nullptr) *finished = command->done;
  lock.unlock();
  // A call also counts as answered when the window thread's loop has closed the idle waiters.
  m_lastCallAnswered = idle || m_queue->IdleWaitersClosed();
  return idle;
}

bool Driver::Run(const std::function<void()>& code) {
  bool finished = false;
  // Code that ended the window thread's loop (it closed the last window) has done its part too.
  if (!PostAndWait(code, &finished)) return finished && m_queue->IdleWaitersClosed();
  AnswerPendingMessageBoxes();
  return finished;
}

bool Driver::WaitUntilIdle() {
  // An empty command returns once the queue has run dry.
  const bool idle = PostAndWait([] {}, nullptr);
  AnswerPendingMessageBoxes();
  return idle;
}

HWND Driver::FindMessageBox() {
  const auto roots = RootWindowsInZOrder();
  // Searching from the back checks the active window first, then the others from newest to oldest.
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
    if (GetWindowClassNameOf(*it) == kMessageBoxClass) return *it;
  }
  return nullptr;
}

void Driver::AnswerPendingMessageBoxes() {
  // Each round reads the topmost box and its text on the window thread and records an unseen box's
  // text once per handle. It then clicks the oldest queued answer as a button control. Rounds stop
  // when no box is open, no answer is queued or the click fails, and 64 rounds at most are made.
  for (int guard = 0; guard < 64; ++guard) {
    HWND box = nullptr;
    std::string text;
    PostAndWait(
        [&] {
          box = FindMessageBox();
          if (box == nullptr) return;
          for (CPaintManagerUI* manager : ManagersOf(box)) {
            // When several managers have the label, the text comes from the last one.
            if (CControlUI* label = manager->FindControl(kMessageBoxText)) text = label->GetText().Str();
          }
        },
        nullptr);
    if (box == nullptr) return;
    std::string answer;
    {
      std::lock_guard lock(m_mutex);
      if (std::find(m_seenMessageBoxes.begin(), m_seenMessageBoxes.end(), box) == m_seenMessageBoxes.end()) {
        m_seenMessageBoxes.push_back(box);
        m_messageBoxTexts.push_back(text);
      }
      if (m_messageBoxAnswers.empty()) return;
      answer = m_messageBoxAnswers.front();
      m_messageBoxAnswers.erase(m_messageBoxAnswers.begin());
    }
    if (!ClickControl(answer, box, WM_LBUTTONDOWN, WM_LBUTTONUP, false)) return;
    TellAnswered(text, answer);
  }
}

void Driver::AdvanceClock(std::chrono::milliseconds duration) {
  if (m_clock == nullptr) {
    // Without a virtual clock, the call sleeps in real time until the duration passes or the
    // waiters close, then waits for the queue to go idle.
    m_queue->SleepUnlessClosed(duration);
    WaitUntilIdle();
    return;
  }
  auto remaining = duration;
  while (remaining.count() > 0) {
    std::optional<os::Clock::Duration> next;
    PostAndWait([&] { next = m_queue->NextTimerIn(); }, nullptr);
    auto step = remaining;
    // A step ends at the next timer's due time but moves at least one clock unit, so each due
    // timer fires and its handlers run before time moves on. With 100 remaining and a timer due in
    // 30, the step is 30 and 70 remain. A timer already due gives a step of 1.
    if (next.has_value() && *next < remaining) step = std::max(*next, os::Clock::Duration(1));
    m_clock->Advance(step);
    remaining -= step;
    WaitUntilIdle();
  }
}

HWND Driver::FindWindow(const std::string& name) {
  return Get<HWND>([&]() -> HWND {
    const auto roots = RootWindowsInZOrder();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
      // A window matches by its title or by its class name.
      if (GetWindowTextString(*it) == name || GetWindowClassNameOf(*it) == name) return *it;
    }
    return nullptr;
  });
}

HWND Driver::WaitForWindow(const std::string& name, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const HWND hwnd = FindWindow(name);
    // A found window is returned only once the host reports it ready.
    if (hwnd != nullptr && Get<bool>([hwnd] { return CurrentHost().WindowReady(hwnd); })) return hwnd;
    // After the window thread's loop ended no window comes any more.
    if (std::chrono::steady_clock::now() >= deadline || m_queue->IdleWaitersClosed()) return nullptr;
    // The deadline is in real time in both modes. A virtual clock is advanced 50 ms per try so
    // that timers which open the window can fire.
    if (m_clock != nullptr) {
      AdvanceClock(std::chrono::milliseconds(50));
    } else {
      m_queue->SleepUnlessClosed(std::chrono::milliseconds(20));
    }
  }
}

HWND Driver::ActiveWindow() { return Get<HWND>([] { return GetActiveWindow(); }); }

std::vector<HWND> Driver::VisibleWindows() {
  return Get<std::vector<HWND>>([] { return RootWindowsInZOrder(); });
}

std::string Driver::WindowName(HWND hwnd) {
  return Get<std::string>([hwnd] { return GetWindowTextString(hwnd); });
}

CControlUI* Driver::Control(const std::string& name, HWND window) {
  const std::size_t slash = name.find('/');
  std::vector<HWND> roots;
  if (window != nullptr) {
    roots.push_back(GetAncestorRoot(window));
  } else {
    // Without a window, every visible root is searched in reverse order, so the active window
    // comes first.
    roots = RootWindowsInZOrder();
    std::reverse(roots.begin(), roots.end());
  }
  // The first path segment is found with FindControl in each manager and the rest inside that
  // control. When the rest is not found there, the search goes on with the next manager. A name
  // without a slash is taken whole.
  const std::string first = name.substr(0, slash);
  for (HWND root : roots) {
    for (CPaintManagerUI* manager : ManagersOf(root)) {
      CControlUI* control = manager->FindControl(first.c_str());
      if (control == nullptr) continue;
      if (slash == std::string::npos) return control;
      if (CControlUI* inner = FindInside(control, name.substr(slash + 1))) return inner;
    }
  }
  return nullptr;
}

bool Driver::Exists(const std::string& control, HWND window) {
  return Get<bool>([&] { return Control(control, window) != nullptr; });
}

std::string Driver::Text(const std::string& control, HWND window) {
  return Get<std::string>([&] {
    CControlUI* found = Control(control, window);
    return found != nullptr ? found->GetText().Str() : std::string();
  });
}

bool Driver::IsEnabled(const std::string& control, HWND window) {
  return Get<bool>([&] {
    CControlUI* found = Control(control, window);
    return found != nullptr && found->IsEnabled();
  });
}

bool Driver::IsVisible(const std::string& control, HWND window) {
  return Get<bool>([&] {
    CControlUI* found = Control(control, window);
    return found != nullptr && found->IsVisible();
  });
}

std::optional<RECT> Driver::Rect(const std::string& control, HWND window) {
  return Get<std::optional<RECT>>([&]() -> std::optional<RECT> {
    CControlUI* found = Control(control, window);
    if (found == nullptr) return std::nullopt;
    // Layout runs first so the position is current. The position is given in the control's
    // paint-window client coordinates.
    if (found->GetManager() != nullptr) UpdateWindow(found->GetManager()->GetPaintWindow());
    return found->GetPos();
  });
}

bool Driver::ClickControl(const std::string& control, HWND window, UINT down, UINT up, bool twice) {
  bool clicked = false;
  PostAndWait(
      [&] {
        HWND root = nullptr;
        POINT pt{};
        // clicked stays false when the control is missing, hidden or clipped away. Message boxes
        // the click may have opened are answered afterwards.
        if (!ClickPoint(Control(control, window), &root, &pt)) return;
        InjectClick(root, pt, down, up, twice ? 2 : 1);
        clicked = true;
      },
      nullptr);
  AnswerPendingMessageBoxes();
  return clicked;
}

bool Driver::Click(const std::string& control, HWND window) {
  return ClickControl(control, window, WM_LBUTTONDOWN, WM_LBUTTONUP, false);
}

bool Driver::DoubleClick(const std::string& control, HWND window) {
  return ClickControl(control, window, WM_LBUTTONDOWN, WM_LBUTTONUP, true);
}

bool Driver::RightClick(const std::string& control, HWND window) {
  return ClickControl(control, window, WM_RBUTTONDOWN, WM_RBUTTONUP, false);
}

// Unlike a click, a hover does not answer message boxes.
bool Driver::Hover(const std::string& control, HWND window) {
  bool moved = false;
  PostAndWait(
      [&] {
        HWND root = nullptr;
        POINT pt{};
        if (!ClickPoint(Control(control, window), &root, &pt)) return;
        HostMouseEvent(root, WM_MOUSEMOVE, pt, 0);
        moved = true;
      },
      nullptr);
  return moved;
}

bool Driver::DragAt(HWND window, POINT from, POINT to, int steps) {
  bool dragged = false;
  // At least one move is made between the press and the release.
  steps = std::max(steps, 1);
  PostAndWait(
      [&] {
        const HWND root = GetAncestorRoot(window);
        if (root == nullptr) return;
        POINT start = from;
        POINT end = to;
        ClientToScreen(window, &start);
        ScreenToClient(root, &start);
        ClientToScreen(window, &end);
        ScreenToClient(root, &end);
        ThreadQueue::Current()->lastDownWindow = nullptr;
        HostMouseEvent(root, WM_MOUSEMOVE, start, 0);
        HostMouseEvent(root, WM_LBUTTONDOWN, start, MK_LBUTTON);
        for (int i = 1; i <= steps; ++i) {
          // The points are interpolated linearly with truncating division: from (0, 0) to (10, 5)
          // in 2 steps the moves go to (5, 2), then (10, 5). The last step always lands on `end`.
          const POINT pt{start.x + (end.x - start.x) * i / steps, start.y + (end.y - start.y) * i / steps};
          HostMouseEvent(root, WM_MOUSEMOVE, pt, MK_LBUTTON);
        }
        HostMouseEvent(root, WM_LBUTTONUP, end, 0);
        dragged = true;
      },
      nullptr);
  AnswerPendingMessageBoxes();
  return dragged;
}

bool Driver::Drag(const std::string& control, int dx, int dy, int steps, HWND window) {
  HWND root = nullptr;
  POINT pt{};
  // ClickPoint gives the root and a point in its client area. DragAt therefore converts
  // coordinates from the root to itself, which leaves them unchanged.
  const bool found = Get<bool>([&] { return ClickPoint(Control(control, window), &root, &pt); });
  if (!found) return false;
  return DragAt(root, pt, POINT{pt.x + dx, pt.y + dy}, steps);
}

// `pt` is in `window`'s client coordinates and reaches `inject` converted to the root's client
// area.
bool Driver::InjectAt(HWND window, POINT pt, const std::function<void(HWND root, POINT rootPoint)>& inject) {
  bool injected = false;
  PostAndWait(
      [&] {
        const HWND root = GetAncestorRoot(window);
        if (root == nullptr) return;
        POINT p = pt;
        ClientToScreen(window, &p);
        ScreenToClient(root, &p);
        inject(root, p);
        injected = true;
      },
      nullptr);
  AnswerPendingMessageBoxes();
  return injected;
}

bool Driver::ClickAt(HWND window, POINT pt) {
  return InjectAt(window, pt, [](HWND root, POINT p) { InjectClick(root, p, WM_LBUTTONDOWN, WM_LBUTTONUP, 1); });
}

bool Driver::DoubleClickAt(HWND window, POINT pt) {
  return InjectAt(window, pt, [](HWND root, POINT p) { InjectClick(root, p, WM_LBUTTONDOWN, WM_LBUTTONUP, 2); });
}

bool Driver::MoveAt(HWND window, POINT pt) {
  return InjectAt(window, pt, [](HWND root, POINT p) {
    // The left-button flag is kept while the button is down, so moves between PressAt and
    // ReleaseAt arrive as a drag.
    HostMouseEvent(root, WM_MOUSEMOVE, p, GetKeyState(VK_LBUTTON) < 0 ? MK_LBUTTON : 0);
  });
}

bool Driver::PressAt(HWND window, POINT pt) {
  return InjectAt(window, pt, [](HWND root, POINT p) {
    ThreadQueue::Current()->lastDownWindow = nullptr;
    HostMouseEvent(root, WM_MOUSEMOVE, p, 0);
    HostMouseEvent(root, WM_LBUTTONDOWN, p, MK_LBUTTON);
  });
}

bool Driver::ReleaseAt(HWND window, POINT pt) {
  return InjectAt(window, pt, [](HWND root, POINT p) {
    HostMouseEvent(root, WM_MOUSEMOVE, p, GetKeyState(VK_LBUTTON) < 0 ? MK_LBUTTON : 0);
    HostMouseEvent(root, WM_LBUTTONUP, p, 0);
  });
}

bool Driver::RightClickAt(HWND window, POINT pt) {
  return InjectAt(window, pt, [](HWND root, POINT p) { InjectClick(root, p, WM_RBUTTONDOWN, WM_RBUTTONUP, 1); });
}

HWND Driver::OpenEditWindow(const std::string& control, HWND window) {
  HWND edit = Get<HWND>([&] { return EditWindowOver(Control(control, window)); });
  // An edit window already open is used as it is. Otherwise the control is clicked once and the
  // search is made again.
  if (edit == nullptr && Click(control, window)) edit = Get<HWND>([&] { return EditWindowOver(Control(control, window)); });
  return edit;
}

bool Driver::SelectEditField(const std::string& control, int charIndex, HWND window) {
  const HWND edit = OpenEditWindow(control, window);
  if (edit == nullptr || charIndex < 0) return false;
  const std::optional<POINT> place = Get<std::optional<POINT>>([&]() -> std::optional<POINT> {
    const LRESULT position = SendMessage(edit, EM_POSFROMCHAR, static_cast<WPARAM>(charIndex), 0);
    RECT client{};
    // EM_POSFROMCHAR returns -1 when the index has no position. The point chosen is one pixel
    // right of the character's left edge, at half the client height.
    if (position == -1 || !GetClientRect(edit, &client)) return std::nullopt;
    return POINT{GET_X_LPARAM(position) + 1, RectHeight(client) / 2};
  });
  return place.has_value() && DoubleClickAt(edit, *place);
}

bool Driver::Type(const std::string& control, const std::string& utf8, HWND window) {
  if (!Click(control, window)) return false;
  // Every key must reach what the click gave the keyboard to: had the focus moved on (another
  // window activated), the text would go elsewhere and be lost without a word.
  const HWND focus = Get<HWND>([] { return GetFocus(); });
  auto key = [&](UINT message, UINT virtualKey) {
    return InjectAtFocus(focus, [=] { HostKeyEvent(KeyboardRoot(), message, virtualKey); });
  };
  // Home, then Shift held through End, selects the field's whole text before the new text is
  // typed. Each key is sent only while the focus is the one the click gave, and the && chain stops
  // at the first key that is not sent.
  bool selected = key(WM_KEYDOWN, VK_HOME) && key(WM_KEYUP, VK_HOME) && key(WM_KEYDOWN, VK_SHIFT);
  if (selected) {
    selected = key(WM_KEYDOWN, VK_END) && key(WM_KEYUP, VK_END);
    KeyUp(VK_SHIFT);  // wherever the focus is now: never left held
  }
  return selected && InjectAtFocus(focus, [&] { HostTextInput(KeyboardRoot(), utf8); });
}

bool Driver::InjectAtFocus(HWND focus, const std::function<void()>& inject) {
  bool sent = false;
  PostAndWait(
      [&] {
        // A null focus never matches, so nothing is sent when the click left no focus.
        if (focus == nullptr || GetFocus() != focus) return;
        inject();
        sent = true;
      },
      nullptr);
  AnswerPendingMessageBoxes();
  return sent;
}

void Driver::TypeText(const std::string& utf8) {
  PostAndWait([&] { HostTextInput(KeyboardRoot(), utf8); }, nullptr);
  AnswerPendingMessageBoxes();
}

void Driver::KeyDown(UINT virtualKey) {
  PostAndWait([&] { HostKeyEvent(KeyboardRoot(), WM_KEYDOWN, virtualKey); }, nullptr);
  AnswerPendingMessageBoxes();
}

void Driver::KeyUp(UINT virtualKey) {
  PostAndWait([&] { HostKeyEvent(KeyboardRoot(), WM_KEYUP, virtualKey); }, nullptr);
  AnswerPendingMessageBoxes();
}

void Driver::PressKey(UINT virtualKey) {
  KeyDown(virtualKey);
  KeyUp(virtualKey);
}

void Driver::Wheel(const std::string& control, int delta, HWND window) {
  PostAndWait(
      [&] {
        HWND root = nullptr;
        POINT pt{};
        if (ClickPoint(Control(control, window), &root, &pt)) HostWheelEvent(root, pt, delta, 0);
      },
      nullptr);
  AnswerPendingMessageBoxes();
}

bool Driver::Select(const std::string& control, int index, HWND window) {
  bool isCombo = false;
  bool exists = false;
  PostAndWait(
      [&] {
        CControlUI* found = Control(control, window);
        // Only containers can be selected from. A combo is clicked first, and only then is its
        // item looked up.
        exists = found != nullptr && found->GetInterface("IContainer") != nullptr;
        isCombo = exists && found->GetInterface("Combo") != nullptr;
      },
      nullptr);
  if (!exists) return false;
  if (isCombo && !Click(control, window)) return false;
  bool clicked = false;
  PostAndWait(
      [&] {
        CControlUI* found = Control(control, window);
        auto* items = found != nullptr ? static_cast<IContainerUI*>(found->GetInterface("IContainer")) : nullptr;
        CControlUI* item = items != nullptr ? items->GetItemAt(index) : nullptr;
        if (item == nullptr || item->GetManager() == nullptr) return;
        UpdateWindow(item->GetManager()->GetPaintWindow());
        // When the item's parent is a CContainerUI, the item is scrolled into view before its
        // click point is computed.
        if (auto* scroller = dynamic_cast<CContainerUI*>(item->GetParent())) scroller->EnsureVisible(item);
        HWND root = nullptr;
        POINT pt{};
        if (!ClickPoint(item, &root, &pt)) return;
        InjectClick(root, pt, WM_LBUTTONDOWN, WM_LBUTTONUP, 1);
        clicked = true;
      },
      nullptr);
  AnswerPendingMessageBoxes();
  return clicked;
}

// The answer is queued for the next box found, and any box already open is answered at once.
void Driver::AnswerNextMessageBox(const std::string& button) {
  {
    std::lock_guard lock(m_mutex);
    m_messageBoxAnswers.push_back(button);
  }
  AnswerPendingMessageBoxes();
}

// Returns nullopt when no box is open, and an empty string when the box has no text label.
std::optional<std::string> Driver::OpenMessageBoxText() {
  std::optional<std::string> text;
  PostAndWait(
      [&] {
        HWND box = FindMessageBox();
        if (box == nullptr) return;
        text = std::string();
        for (CPaintManagerUI* manager : ManagersOf(box)) {
          if (CControlUI* label = manager->FindControl(kMessageBoxText)) *text = label->GetText().Str();
        }
      },
      nullptr);
  return text;
}

bool Driver::AnswerMessageBox(const std::string& button) {
  // The topmost box's button is clicked directly, without using the answer queue.
  const HWND box = Get<HWND>([this] { return FindMessageBox(); });
  return box != nullptr && ClickControl(button, box, WM_LBUTTONDOWN, WM_LBUTTONUP, false);
}

std::vector<std::string> Driver::MessageBoxTexts() const {
  std::lock_guard lock(m_mutex);
  return m_messageBoxTexts;
}

void Driver::AnswerNextFileDialog(const std::string& path) {
  std::lock_guard lock(m_mutex);
  m_fileAnswers.push_back(path);
}

std::vector<os::OpenFileRequest> Driver::FileDialogRequests() const {
  std::lock_guard lock(m_mutex);
  return m_fileRequests;
}

std::vector<PlainMessageBox> Driver::PlainMessageBoxes() const {
  std::lock_guard lock(m_mutex);
  return m_plainBoxes;
}

bool Driver::SaveScreenshot(HWND window, const std::string& path) {
  return Get<bool>([&] {
    const HWND root = GetAncestorRoot(window);
    if (root == nullptr) return false;
    // The whole root is invalidated before its picture is read. The result is false when there is
    // no root, no picture, or the PNG cannot be saved.
    InvalidateRect(root, nullptr);
    const Canvas* picture = HostWindowPicture(root);
    return picture != nullptr && picture->SavePng(path);
  });
}

bool Driver::SaveDesktopScreenshot(const std::string& path) {
  return Get<bool>([&] {
    const RECT work = CurrentHost().WorkArea();
    // The canvas has the size of the host's work area. Roots are drawn oldest first, so the active
    // one ends on top.
    Canvas desktop(static_cast<int>(RectWidth(work)), static_cast<int>(RectHeight(work)));
    desktop.Clear(0xFF5B7A99);
    DrawContext dc(desktop);
    const RECT all{0, 0, desktop.Width(), desktop.Height()};
    for (HWND root : RootWindowsInZOrder()) {
      InvalidateRect(root, nullptr);
      const Canvas* picture = HostWindowPicture(root);
      auto image = picture != nullptr ? picture->ToImage() : nullptr;
      if (image == nullptr) continue;
      RECT rc{};
      GetWindowRect(root, &rc);
      // Each window is placed at its screen rectangle made relative to the work area's origin. It
      // gets a shadow offset by (3, 3) and a one-pixel frame just outside it.
      rc = OffsetRect(rc, POINT{-work.left, -work.top});
      const RECT shadow = OffsetRect(rc, POINT{3, 3});
      CRenderEngine::DrawColor(&dc, shadow, 0x50000000);
      CRenderEngine::DrawImage(&dc, *image, rc, all, RECT{0, 0, image->Width(), image->Height()}, RECT{});
      CRenderEngine::DrawRect(&dc, RECT{rc.left - 1, rc.top - 1, rc.right + 1, rc.bottom + 1}, 1, 0xFF2F4A66);
    }
    return desktop.SavePng(path);
  });
}

}  // namespace ui::test
