// reeltender-demo.exe in the user's console.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "fakes/demo_builder.h"
#include "fakes/temp_folder.h"

namespace {

// Runs a command line and returns its exit code after waiting up to 30 seconds, or ~0u when the
// process cannot start. The line is taken by copy because CreateProcessA may write into its
// buffer.
DWORD RunTool(std::string commandLine) {
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return ~0u;
  }
  WaitForSingleObject(process.hProcess, 30000);
  DWORD code = ~0u;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return code;
}

TEST(DemoTool, TheConsoleKeepsTheCodePageItHad) {
  // A console of its own, which the tool shares, as it would cmd.exe's.
  FreeConsole();
  ASSERT_TRUE(AllocConsole());
  // Code page 850 is set before the run and read back after the tool exits, so the tool must
  // restore what it found.
  ASSERT_TRUE(SetConsoleOutputCP(850));
  TempFolder folder;
  folder.Write("a.dem", demo_builder::HalfLife("cstrike", "de_dust2"));
  EXPECT_EQ(RunTool("\"" REELTENDER_DEMO_EXE "\" info \"" + folder.File("a.dem") + "\""), 0u);
  EXPECT_EQ(GetConsoleOutputCP(), 850u) << "the tool left the console on another code page";
}

}  // namespace
