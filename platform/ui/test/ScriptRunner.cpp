/*
 * Reads a step script (one command per line, UTF-8) and plays it against the program's windows
 * through a Driver. ParseScript turns the text into ScriptStep records. RunScriptStep gives each
 * step a deadline from StepTimeout, runs it through RunStep and fails it when the window thread
 * did not answer in time. StartScript attaches a driver to the window thread and runs the steps on
 * a thread of its own, ending with ProgramEnd::Bring; StopScript, on the window thread after its
 * outermost loop ended, releases that thread and then drops the driver. RunScript is the in-line
 * path and closes every window unless a "quit" step already did.
 */
#include "platform/ui/test/ScriptRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "platform/os/Charset.h"
#include "platform/os/File.h"
#include "platform/os/NativeDialogs.h"
#include "platform/ui/controls/UIPlayControl.h"
#include "platform/ui/core/NativeWindow.h"
#include "platform/ui/core/ThreadQueue.h"
#include "platform/ui/core/UIManager.h"
#include "platform/ui/test/ProgramEnd.h"

namespace ui::test {
namespace {

// The names a "key" step accepts; any other key is given as a virtual-key number from 1 to 255.
const std::map<std::string, UINT>& KeyNames() {
  static const std::map<std::string, UINT> names = {
      {"Return", VK_RETURN}, {"Escape", VK_ESCAPE}, {"Tab", VK_TAB},     {"Space", VK_SPACE},
      {"Up", VK_UP},         {"Down", VK_DOWN},     {"Left", VK_LEFT},   {"Right", VK_RIGHT},
      {"Delete", VK_DELETE}, {"Back", VK_BACK},     {"Home", VK_HOME},   {"End", VK_END},
  };
  return names;
}

// The whole text must be a decimal number: "12" gives 12, while "12x" and "" give nothing, so the
// step that holds them fails.
std::optional<long> Number(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (end == nullptr || *end != '\0') return std::nullopt;
  return value;
}

// The text after the first `count` words of a line.
std::string AfterWords(const std::string& line, int count) {
  std::size_t pos = 0;
  for (int i = 0; i < count; ++i) {
    pos = line.find_first_not_of(" \t", pos);
    if (pos == std::string::npos) return {};
    pos = line.find_first_of(" \t", pos);
    if (pos == std::string::npos) return {};
  }
  // Leading blanks of the rest are dropped but inner ones are kept: for "type edit  a  b" and
  // count 2 the result is "a  b".
  pos = line.find_first_not_of(" \t", pos);
  return pos == std::string::npos ? std::string() : line.substr(pos);
}

// The window that shows `control` and the point (x, y) from the control's top-left in it.
bool ControlPoint(Driver& driver, const std::string& control, long x, long y, HWND* window, POINT* pt) {
  // The rectangle and the window come from two separate trips to the window thread, and both must
  // be found; the rectangle is in client coordinates of that window.
  const std::optional<RECT> rc = driver.Rect(control);
  *window = driver.Get<HWND>([&]() -> HWND {
    CControlUI* found = driver.Control(control);
    return found != nullptr && found->GetManager() != nullptr ? found->GetManager()->GetPaintWindow() : nullptr;
  });
  if (!rc.has_value() || *window == nullptr) return false;
  *pt = POINT{rc->left + x, rc->top + y};
  return true;
}

// The numbers of arguments `first` onwards, when there are `count` of them.
std::optional<std::vector<long>> Numbers(const std::vector<std::string>& args, std::size_t first, std::size_t count) {
  // The count must be exact: "clickat edit 5 3" with first 1 and count 2 needs three arguments, so
  // an extra word fails the step.
  if (args.size() != first + count) return std::nullopt;
  std::vector<long> numbers;
  for (std::size_t i = first; i < args.size(); ++i) {
    const auto number = Number(args[i]);
    if (!number.has_value()) return std::nullopt;
    numbers.push_back(*number);
  }
  return numbers;
}

bool PointStep(Driver& driver, const ScriptStep& step) {
  const auto& args = step.arguments;
  const bool drag = step.command == "dragat";
  // "dragat" takes x1 y1 x2 y2 from the control's top-left, the other commands x y.
  const auto numbers = Numbers(args, 1, drag ? 4 : 2);
  if (!numbers.has_value()) return false;
  const std::string control = os::Utf8ToGbk(args[0]);
  HWND window = nullptr;
  POINT from{};
  if (!ControlPoint(driver, control, (*numbers)[0], (*numbers)[1], &window, &from)) return false;
  if (step.command == "clickat") return driver.ClickAt(window, from);
  if (step.command == "rclickat") return driver.RightClickAt(window, from);
  if (step.command == "dblclickat") return driver.DoubleClickAt(window, from);
  POINT to{};
  return ControlPoint(driver, control, (*numbers)[2], (*numbers)[3], &window, &to) && driver.DragAt(window, from, to);
}

// True when the closing code ran to its end on the window thread; whether any window was found is
// not reported.
bool CloseEverything(Driver& driver) {
  return driver.Run([] { CloseEveryWindow(); });
}

constexpr long kDefaultWindowWaitMs = 10000;

// The timeout of a "wait-window" step, when its arguments are good.
std::optional<long> WindowWaitMs(const ScriptStep& step) {
  const auto& args = step.arguments;
  if (args.empty()) return std::nullopt;
  // "wait-window Name" waits 10000 ms and "wait-window Name 500" waits 500 ms; a second argument
  // that is not a number gives nothing, so the step fails.
  return args.size() > 1 ? Number(args[1]) : std::optional<long>(kDefaultWindowWaitMs);
}

// How long a step may take: a "wait-window" or "wait" step its own time and then the idle timeout
// (the window thread answers each look within that), any other step the idle timeout.
std::chrono::milliseconds StepTimeout(const Driver& driver, const ScriptStep& step) {
  std::optional<long> own;
  if (step.command == "wait-window") own = WindowWaitMs(step);
  if (step.command == "wait" && !step.arguments.empty()) own = Number(step.arguments[0]);
  // A missing, unparsable or negative own time counts as 0: "wait 300" with a 20000 ms idle
  // timeout gives 20300 ms.
  return std::chrono::milliseconds(std::max(own.value_or(0), 0L)) + driver.IdleTimeout();
}

// Prints what the video window of a play control was given and showed.
bool PrintVideoCounts(Driver& driver, const std::string& control, const std::string& shownName) {
  const HWND video = driver.Get<HWND>([&]() -> HWND {
    auto* play = dynamic_cast<CPlayControlUI*>(driver.Control(control));
    return play != nullptr ? play->GetHandle() : nullptr;
  });
  if (video == nullptr) return false;
  // The counts are read on the driving thread, outside Run, from the handle found on the window
  // thread.
  const VideoFrameCounts counts = GetVideoFrameCounts(video);
  std::fprintf(stderr, "LPR_UI_SCRIPT: video %s: decoded %llu shown %llu skipped %llu replaced %llu\n",
               shownName.c_str(), static_cast<unsigned long long>(counts.decoded),
               static_cast<unsigned long long>(counts.shown), static_cast<unsigned long long>(counts.skipped),
               static_cast<unsigned long long>(counts.replaced));
  return true;
}

bool RunStep(Driver& driver, const ScriptStep& step) {
  const auto& args = step.arguments;
  const std::string& command = step.command;
  // Names and texts in the step file are UTF-8; the windows hold GBK.
  auto name = [&](std::size_t i) { return i < args.size() ? os::Utf8ToGbk(args[i]) : std::string(); };
  if (command == "wait-window") {
    const auto timeout = WindowWaitMs(step);
    return timeout.has_value() && driver.WaitForWindow(name(0), std::chrono::milliseconds(*timeout)) != nullptr;
  }
  if (command == "wait") {
    const auto ms = args.empty() ? std::nullopt : Number(args[0]);
    // A negative wait fails without moving the clock.
    if (!ms.has_value() || *ms < 0) return false;
    driver.AdvanceClock(std::chrono::milliseconds(*ms));
    return true;
  }
  if (command == "click") return !args.empty() && driver.Click(name(0));
  if (command == "dblclick") return !args.empty() && driver.DoubleClick(name(0));
  if (command == "rclick") return !args.empty() && driver.RightClick(name(0));
  if (command == "clickat" || command == "rclickat" || command == "dblclickat" || command == "dragat") {
    return PointStep(driver, step);
  }
  // The text is the raw rest of the line after the control name, so the spaces inside it survive.
  if (command == "type") return !args.empty() && driver.Type(name(0), step.rest);
  if (command == "select") {
    const auto index = args.size() > 1 ? Number(args[1]) : std::nullopt;
    return index.has_value() && driver.Select(name(0), static_cast<int>(*index));
  }
  if (command == "key") {
    if (args.empty()) return false;
    UINT key = 0;
    if (auto it = KeyNames().find(args[0]); it != KeyNames().end()) {
      key = it->second;
    } else if (auto number = Number(args[0]); number.has_value() && *number > 0 && *number < 256) {
      key = static_cast<UINT>(*number);
    } else {
      return false;
    }
    driver.PressKey(key);
    return true;
  }
  if (command == "answer") {
    // The button name is passed as written, with no GBK conversion.
    driver.AnswerNextMessageBox(args.empty() ? "ok" : args[0]);
    return true;
  }
  if (command == "answer-file") {
    driver.AnswerNextFileDialog(os::Utf8ToGbk(step.rest));
    return true;
  }
  if (command == "screenshot") {
    if (args.empty()) return false;
    const std::string path = os::Utf8ToGbk(args[0]);
    // With one argument the whole desktop is saved, with two the named window; an unknown window
    // fails the step.
    if (args.size() < 2) return driver.SaveDesktopScreenshot(path);
    const HWND window = driver.FindWindow(name(1));
    return window != nullptr && driver.SaveScreenshot(window, path);
  }
  // The lookup uses the GBK name, but the printed name is the argument as the script wrote it.
  if (command == "video") return !args.empty() && PrintVideoCounts(driver, name(0), args[0]);
  if (command == "quit") return CloseEverything(driver);
  // An unknown command fails its step.
  return false;
}

}  // namespace

std::vector<ScriptStep> ParseScript(const std::string& text) {
  std::vector<ScriptStep> steps;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    ScriptStep step;
    step.line = number;
    // Blank lines and lines whose first word starts with '#' are skipped, but they still count, so
    // step.line is the line of the file.
    if (!(words >> step.command) || step.command.front() == '#') continue;
    std::string word;
    while (words >> word) step.arguments.push_back(word);
    // For "type" the rest starts after the control name; for other commands it starts after the
    // command.
    step.rest = AfterWords(line, step.command == "type" ? 2 : 1);
    steps.push_back(std::move(step));
  }
  return steps;
}

bool RunScriptStep(Driver& driver, const ScriptStep& step) {
  // The deadline covers only this step; clearing it afterwards leaves later waits to the idle
  // timeout alone.
  driver.SetDeadline(std::chrono::steady_clock::now() + StepTimeout(driver, step));
  // A step the program did not answer in time did not happen as the script says.
  const bool ok = RunStep(driver, step) && driver.LastCallAnswered();
  driver.SetDeadline(std::nullopt);
  std::fprintf(stderr, "LPR_UI_SCRIPT: %d: %s %s\n", step.line, step.command.c_str(), ok ? "ok" : "failed");
  return ok;
}

namespace {

struct StepsRun {
  bool passed = true;
  bool quit = false;  // a "quit" step closed every window
};

// Runs the steps until one fails or quits.
StepsRun RunSteps(Driver& driver, const std::vector<ScriptStep>& steps) {
  StepsRun run;
  for (const ScriptStep& step : steps) {
    // A "quit" step that fails counts as a failure, not as a quit.
    if (!RunScriptStep(driver, step)) {
      run.passed = false;
      break;
    }
    if (step.command == "quit") {
      run.quit = true;
      break;
    }
  }
  return run;
}

void PrintAnsweredBox(const std::string& text, const std::string& button) {
  // The box text goes through os::MessageBoxLine before printing.
  std::fprintf(stderr, "LPR_UI_SCRIPT: box \"%s\" -> %s\n", os::MessageBoxLine(text).c_str(), button.c_str());
}

struct RunningScript {
  std::unique_ptr<Driver> driver;
  std::unique_ptr<ProgramEnd> end;
  std::thread thread;
};

RunningScript& Running() {
  // Shared by StartScript, the script thread and StopScript; its members are reset only in
  // StopScript.
  static RunningScript running;
  return running;
}

}  // namespace

bool RunScript(Driver& driver, const std::vector<ScriptStep>& steps) {
  const StepsRun run = RunSteps(driver, steps);
  // Without a quit step, the windows the steps left open are closed here.
  if (!run.quit) CloseEverything(driver);
  return run.passed;
}

void StartScript(std::vector<ScriptStep> steps, DriverOptions options) {
  // A second start while a script runs is ignored.
  if (Running().driver != nullptr) return;
  // Any callback in the given options is replaced by the stderr printer.
  options.onMessageBoxAnswered = PrintAnsweredBox;
  Running().driver = Driver::AttachToCurrentThread(options);
  Running().end = std::make_unique<ProgramEnd>();
  // The steps' pass or fail is not used here; Bring then returns once the outermost loop ended, or
  // it ends the process.
  Running().thread = std::thread([steps = std::move(steps)] {
    RunSteps(*Running().driver, steps);
    Running().end->Bring(*Running().driver);
  });
}

void StartScriptFromEnvironment() {
  const char* path = std::getenv("LPR_UI_SCRIPT");
  // An unset or empty variable starts nothing.
  if (path == nullptr || *path == '\0' || Running().driver != nullptr) return;
  const auto text = os::ReadWholeFile(os::Utf8ToGbk(path));
  if (!text.has_value()) {
    std::fprintf(stderr, "LPR_UI_SCRIPT: cannot read %s\n", path);
    return;
  }
  StartScript(ParseScript(*text));
}

void StopScript() {
  if (Running().driver == nullptr) return;
  // The loop's end is told first so that Bring returns, then the driver's waits on idle are woken
  // so the script thread can leave them.
  Running().end->LoopEnded();
  ThreadQueue::Current()->CloseIdleWaiters();
  // The join comes before the resets because the script thread uses both the driver and the
  // ProgramEnd.
  if (Running().thread.joinable()) Running().thread.join();
  Running().end.reset();
  Running().driver.reset();
}

}  // namespace ui::test
