#pragma once
// The end of a program that a step script drove. Once the script is over, the program's windows
// are closed as a user closes them, again while new ones come (a box shown as a dialog ends), until
// the outermost message loop ends; the program then ends as it always does.
//
// A window thread that does not answer is not waited for: the process ends at once with the status
// kNotAnsweringStatus and the line "LPR_UI_SCRIPT: the program does not answer; it is ended" on
// stderr. A thread does not answer when it did not come back idle from the last step's work within
// that step's timeout, or takes no close within the driver's idle timeout, or its loop does not
// end within that timeout once nothing is left to close; it is held in a loop that serves no
// commands (a dialog of the display's own) or in code that blocks. A close the thread took runs
// for as long as the program's own end takes.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/ui/test/Driver.h"

namespace ui {
class ThreadQueue;
}  // namespace ui

namespace ui::test {

constexpr int kNotAnsweringStatus = 1;

class ProgramEnd {
 public:
  // Made on the window thread.
  ProgramEnd();

  // The window thread, once its outermost loop has ended.
  void LoopEnded();

  // The script's thread, after the last step it ran: returns once the outermost loop has ended, or
  // does not return (the process ends).
  void Bring(const Driver& driver);

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable changed;
    bool loopEnded = false;
    std::uint64_t closesStarted = 0;
    std::uint64_t closesDone = 0;
    bool lastCloseFoundWindows = false;
  };

  // Hands the window thread the close numbered `number`.
  void PostClose(std::uint64_t number);

  std::shared_ptr<ThreadQueue> m_queue;
  std::shared_ptr<State> m_state = std::make_shared<State>();
};

}  // namespace ui::test
