#include "platform/os/NativeDialogs.h"

#include <cstdio>
#include <mutex>
#include <utility>

#include "platform/os/Charset.h"

namespace os {
namespace {

// Made on first use, so that a handler installed while the program's statics start up is kept.
struct Handlers {
  std::mutex mutex;
  PlainMessageBoxHandler messageBox;
  OpenFileDialogHandler openFile;
  PlainMessageBoxHandler scriptedMessageBox;
  OpenFileDialogHandler scriptedOpenFile;
};

Handlers& TheHandlers() {
  static Handlers handlers;
  return handlers;
}

template <typename Handler>
Handler Replace(Handler Handlers::*slot, Handler handler) {
  std::lock_guard lock(TheHandlers().mutex);
  return std::exchange(TheHandlers().*slot, std::move(handler));
}

// The handler that answers now: the scripted one, else the installed one. Called outside the lock:
// a dialog is modal and may run for as long as the user looks at it.
template <typename Handler>
Handler Answering(Handler Handlers::*scripted, Handler Handlers::*installed) {
  std::lock_guard lock(TheHandlers().mutex);
  const Handlers& handlers = TheHandlers();
  return handlers.*scripted ? handlers.*scripted : handlers.*installed;
}

void PrintMessageBox(HWND, const std::string& text, const std::string& caption) {
  std::fprintf(stderr, "%s: %s\n", MessageBoxLine(caption).c_str(), MessageBoxLine(text).c_str());
}

}  // namespace

std::string MessageBoxLine(const std::string& gbk) {
  std::string line = GbkToUtf8(gbk);
  for (char& c : line) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return line;
}

PlainMessageBoxHandler SetPlainMessageBoxHandler(PlainMessageBoxHandler handler) {
  return Replace(&Handlers::messageBox, std::move(handler));
}

PlainMessageBoxHandler SetScriptedPlainMessageBoxHandler(PlainMessageBoxHandler handler) {
  return Replace(&Handlers::scriptedMessageBox, std::move(handler));
}

void ShowPlainMessageBox(HWND owner, const std::string& text, const std::string& caption) {
  const PlainMessageBoxHandler handler = Answering(&Handlers::scriptedMessageBox, &Handlers::messageBox);
  if (handler) {
    handler(owner, text, caption);
  } else {
    PrintMessageBox(owner, text, caption);
  }
}

OpenFileDialogHandler SetOpenFileDialogHandler(OpenFileDialogHandler handler) {
  return Replace(&Handlers::openFile, std::move(handler));
}

OpenFileDialogHandler SetScriptedOpenFileDialogHandler(OpenFileDialogHandler handler) {
  return Replace(&Handlers::scriptedOpenFile, std::move(handler));
}

std::string ShowOpenFileDialog(const OpenFileRequest& request) {
  const OpenFileDialogHandler handler = Answering(&Handlers::scriptedOpenFile, &Handlers::openFile);
  return handler ? handler(request) : std::string();
}

}  // namespace os
