#include "core/debug_log.h"

#include <gtest/gtest.h>

#include "core/cp1252.h"
#include "fakes/temp_folder.h"
#include "platform/win32/win32_ports.h"

namespace {

TEST(DebugLogTest, TextModeWritesWindowsLineEndsAndAnsiBytes) {
  TempFolder folder;
  platform::win32::Win32Clock clock;
  DebugLog log(platform::TimeOf(clock), folder.File("Debug.txt"));
  log.SetEnabled(true);
  log.Detail("Reeltender zerstört\n"_ansi);
  EXPECT_EQ(folder.Read("Debug.txt"), "    Reeltender zerst\xF6rt\r\n\r\n");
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
  std::snprintf(date, sizeof date, "%02d.%02d.%4d", now.wDay, now.wMonth, now.wYear);
  EXPECT_NE(folder.Read("Debug.txt").find(std::string("    Datum : ") + date), std::string::npos);
}

}  // namespace
