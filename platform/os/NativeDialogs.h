#pragma once
// Plain native dialogs that can be shown before any skin is loaded, and the open-file dialog.
// Each is a replaceable seam: the window framework installs its GTK versions, the test driver
// installs scripted answers. The defaults need no display.
//
// Scripted answers have a place of their own and come first: while one is installed it answers,
// whatever handler is installed before or after it (a display that starts up while a script
// already runs must not take the script's dialogs over).

#include <functional>
#include <string>

#include "platform/os/WinTypes.h"

namespace os {

// A plain message box (text and caption in GBK). Default: one line on stderr, in UTF-8.
using PlainMessageBoxHandler = std::function<void(HWND owner, const std::string& text, const std::string& caption)>;
// Empty restores the default. Returns the handler it replaces (empty: the default), to put back later.
PlainMessageBoxHandler SetPlainMessageBoxHandler(PlainMessageBoxHandler handler);
// The scripted answer to plain message boxes (empty: none). Returns the one it replaces.
PlainMessageBoxHandler SetScriptedPlainMessageBoxHandler(PlainMessageBoxHandler handler);
void ShowPlainMessageBox(HWND owner, const std::string& text, const std::string& caption);
// A box's GBK text as one line of UTF-8 (line breaks become spaces), as the default box prints it.
std::string MessageBoxLine(const std::string& gbk);

// The open-file dialog. `filterName` is shown to the user, `pattern` like "*.csv".
// Returns the chosen GBK path, or empty when cancelled. Default: cancelled.
struct OpenFileRequest {
  HWND owner = nullptr;
  std::string title;
  std::string filterName;
  std::string pattern;
  std::string initialFolder;
};
using OpenFileDialogHandler = std::function<std::string(const OpenFileRequest& request)>;
// Empty restores the default. Returns the handler it replaces (empty: the default).
OpenFileDialogHandler SetOpenFileDialogHandler(OpenFileDialogHandler handler);
// The scripted answer to open-file dialogs (empty: none). Returns the one it replaces.
OpenFileDialogHandler SetScriptedOpenFileDialogHandler(OpenFileDialogHandler handler);
std::string ShowOpenFileDialog(const OpenFileRequest& request);

}  // namespace os
