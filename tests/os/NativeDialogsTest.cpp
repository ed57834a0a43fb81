/*
 * Checks the dialog entry points. With no handler installed, a message box prints one line per box
 * to stderr in the form "caption: text", and an open-file request returns an empty path. With a
 * handler installed, the call goes to it with the owner and texts unchanged. A scripted handler
 * takes precedence over an ordinary one for as long as it is set. Each test puts back nullptr for
 * every handler it installs, so the next test starts from the default behaviour.
 */
#include "platform/os/NativeDialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/os/TestSupport.h"

namespace os {
namespace {

using test::Utf8;

TEST(NativeDialogsTest, DefaultMessageBoxIsOneUtf8LineOnStderr) {
  // Removes any installed handler, so the stderr fallback is what gets exercised.
  SetPlainMessageBoxHandler(nullptr);
  testing::internal::CaptureStderr();
  ShowPlainMessageBox(nullptr, "一体机配置工具程序已经启动", "提示");
  // The CR-LF pair is printed as two spaces, so a text with several lines still gives a single
  // stderr line.
  ShowPlainMessageBox(nullptr, "第一行\r\n第二行", "提示");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            Utf8(u8"提示: 一体机配置工具程序已经启动\n提示: 第一行  第二行\n"));
}

TEST(NativeDialogsTest, InstalledMessageBoxGetsTheGbkTexts) {
  HWND seenOwner = nullptr;
  std::string seenText;
  std::string seenCaption;
  SetPlainMessageBoxHandler([&](HWND owner, const std::string& text, const std::string& caption) {
    seenOwner = owner;
    seenText = text;
    seenCaption = caption;
  });
  // Any non-null value will do here, because the handler only stores the handle and the test
  // compares it.
  const HWND owner = reinterpret_cast<HWND>(0x42);
  ShowPlainMessageBox(owner, "批量设备操作程序已经启动", "提示");
  // Removed right after the call, so later tests see the default again.
  SetPlainMessageBoxHandler(nullptr);
  EXPECT_EQ(seenOwner, owner);
  EXPECT_EQ(seenText, "批量设备操作程序已经启动");
  EXPECT_EQ(seenCaption, "提示");
}

TEST(NativeDialogsTest, OpenFileDialogIsCancelledUnlessAnswered) {
  SetOpenFileDialogHandler(nullptr);
  // Only filterName and pattern are checked in the handler below.
  const OpenFileRequest request{nullptr, "", "CSV文件", "*.csv", ""};
  // With no handler, the request counts as cancelled and yields an empty path.
  EXPECT_EQ(ShowOpenFileDialog(request), "");

  OpenFileRequest seen;
  SetOpenFileDialogHandler([&](const OpenFileRequest& asked) {
    seen = asked;
    return std::string("/home/用户/白名单.csv");
  });
  EXPECT_EQ(ShowOpenFileDialog(request), "/home/用户/白名单.csv");
  EXPECT_EQ(seen.filterName, "CSV文件");
  EXPECT_EQ(seen.pattern, "*.csv");
  SetOpenFileDialogHandler(nullptr);
  // Removing the handler brings back the cancelled result.
  EXPECT_EQ(ShowOpenFileDialog(request), "");
}

TEST(NativeDialogsTest, AScriptedAnswerComesBeforeEveryHandlerUntilItGoes) {
  std::vector<std::string> seen;
  SetScriptedPlainMessageBoxHandler([&](HWND, const std::string& text, const std::string&) { seen.push_back("script " + text); });
  SetScriptedOpenFileDialogHandler([](const OpenFileRequest&) { return std::string("/script.csv"); });
  // A display that comes up while the script runs installs its dialogs.
  SetPlainMessageBoxHandler([&](HWND, const std::string& text, const std::string&) { seen.push_back("display " + text); });
  SetOpenFileDialogHandler([](const OpenFileRequest&) { return std::string("/display.csv"); });
  // This goes to the scripted handler, even though the display handler was installed after it.
  ShowPlainMessageBox(nullptr, "a", "");
  EXPECT_EQ(ShowOpenFileDialog({}), "/script.csv");

  // Clearing the scripted handlers lets the ordinary ones, which are still installed, take over.
  SetScriptedPlainMessageBoxHandler(nullptr);
  SetScriptedOpenFileDialogHandler(nullptr);
  ShowPlainMessageBox(nullptr, "b", "");
  EXPECT_EQ(ShowOpenFileDialog({}), "/display.csv");
  EXPECT_EQ(seen, (std::vector<std::string>{"script a", "display b"}));
  SetPlainMessageBoxHandler(nullptr);
  SetOpenFileDialogHandler(nullptr);
}

}  // namespace
}  // namespace os
