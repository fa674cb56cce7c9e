/*
 * Runs the debug log on real files with the Win32 clock. Text is written with Windows line ends
 * and the ANSI code page's bytes, into folders named outside that code page, under a header with
 * the local date. Each test enables the log before writing.
 */
#include "core/debug_log.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "fakes/temp_folder.h"
#include "platform/win32/win32_ports.h"
#include "support/wide_files.h"

namespace {

TEST(DebugLogTest, TextModeWritesWindowsLineEndsAndAnsiBytes) {
  TempFolder folder;
  platform::win32::Win32Clock clock;
  DebugLog log(platform::TimeOf(clock), folder.File("Debug.txt"));
  log.SetEnabled(true);
  log.Detail("Reeltender zerstört\n");
  // Detail indents by four spaces. The message's own newline and the entry's end each become CRLF,
  // and ö is written as the single byte F6.
  EXPECT_EQ(folder.Read("Debug.txt"), "    Reeltender zerst\xF6rt\r\n\r\n");
}

// A program folder named in a script the code page lacks still gets its log.
TEST(DebugLogTest, WritesIntoAFolderNamedBeyondTheCodePage) {
  TempFolder folder;
  const std::wstring wide = std::filesystem::path(folder.Folder()).wstring() + L"\u0414\u043c\u0438\u0442\u0440\u0438\u0439";
  ASSERT_TRUE(CreateDirectoryW(wide.c_str(), nullptr));
  platform::win32::Win32Clock clock;
  DebugLog log(platform::TimeOf(clock), folder.Folder() + "Дмитрий\\Debug.txt");
  log.SetEnabled(true);
  log.Detail("Reeltender initialisieren");
  EXPECT_EQ(ReadWideFile(wide + L"\\Debug.txt"),
            "    Reeltender initialisieren\r\n");
}

TEST(DebugLogTest, HeaderCarriesTodaysDate) {
  TempFolder folder;
  platform::win32::Win32Clock clock;
  DebugLog log(platform::TimeOf(clock), folder.File("Debug.txt"));
  log.SetEnabled(true);
  SYSTEMTIME now;
  GetLocalTime(&now);
  log.Action("x");
  char date[16];
  // The header shows the date as day, month and year, with day and month zero-padded to two
  // digits.
  std::snprintf(date, sizeof date, "%02d.%02d.%4d", now.wDay, now.wMonth, now.wYear);
  EXPECT_NE(folder.Read("Debug.txt").find(std::string("    Datum : ") + date), std::string::npos);
}

}  // namespace
