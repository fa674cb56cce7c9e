// The download as a user unpacks it: the programs run from the unpacked
// folder in a fresh Wine prefix. scripts/test unpacks the zip and names the
// folder in REELTENDER_UNPACKED.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "fakes/demo_builder.h"
#include "fakes/temp_folder.h"
#include "ui/resource.h"

namespace {

// Gives the unpacked folder ending in a backslash, or an empty string when the variable is unset,
// which each test asserts against before launching anything.
std::string Unpacked() {
  const char* folder = std::getenv("REELTENDER_UNPACKED");
  return folder ? std::string(folder) + "\\" : std::string();
}

// Starts a program with `folder` as its working directory; with an output handle, both standard
// output and standard error go to it, and handles are inherited only then.
PROCESS_INFORMATION Launch(const std::string& commandLine, const std::string& folder, HANDLE output) {
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  if (output) {
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = startup.hStdError = output;
  }
  PROCESS_INFORMATION process = {};
  // CreateProcessA takes a writable command line, so the text is copied first.
  std::string line = commandLine;
  // A failed start fails the test but still returns the zeroed process information.
  EXPECT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, output != nullptr, 0, nullptr,
                             folder.c_str(), &startup, &process))
      << commandLine;
  return process;
}

TEST(UnpackedZip, TheProgramStartsShowsItsVersionAndKeepsItsSettingsBesideIt) {
  const std::string folder = Unpacked();
  ASSERT_FALSE(folder.empty()) << "REELTENDER_UNPACKED names the unpacked download";
  const PROCESS_INFORMATION process = Launch("\"" + folder + "Reeltender.exe\"", folder, nullptr);
  HWND window = nullptr;
  // Polls up to 200 times at 50 ms, about ten seconds, for a window whose title carries the
  // build's version.
  for (int i = 0; i < 200 && !window; ++i) {
    window = FindWindowA(nullptr, "TAV Reeltender V" REELTENDER_VERSION);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_NE(window, nullptr) << "the window with the version in its title";
  // The program exits through its own close button rather than being killed, and the checks below
  // then look beside the executable for the settings file and the picture files.
  PostMessageA(GetDlgItem(window, IDC_CLOSE), BM_CLICK, 0, 0);
  EXPECT_EQ(WaitForSingleObject(process.hProcess, 10000), WAIT_OBJECT_0);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  EXPECT_NE(GetFileAttributesA((folder + "Reeltender.ini").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_NE(GetFileAttributesA((folder + "no_picture.bmp").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(GetFileAttributesA((folder + "mappics").c_str()) & FILE_ATTRIBUTE_DIRECTORY);
}

TEST(UnpackedZip, TheToolPrintsADemosFields) {
  const std::string folder = Unpacked();
  ASSERT_FALSE(folder.empty()) << "REELTENDER_UNPACKED names the unpacked download";
  TempFolder work;
  work.Write("match1.dem", demo_builder::HalfLife("cstrike", "de_dust2"));
  // Inheritable, so the child can write its output straight into out.txt.
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  const HANDLE output = CreateFileA(work.File("out.txt").c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(output, INVALID_HANDLE_VALUE);
  const PROCESS_INFORMATION process =
      Launch("\"" + folder + "reeltender-demo.exe\" info \"" + work.File("match1.dem") + "\"", work.Folder(), output);
  EXPECT_EQ(WaitForSingleObject(process.hProcess, 10000), WAIT_OBJECT_0);
  // Starts at 1 so that a failed GetExitCodeProcess cannot pass as a zero exit.
  DWORD status = 1;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  CloseHandle(output);
  EXPECT_EQ(status, 0u);
  std::string printed = work.Read("out.txt");
  std::erase(printed, '\r');  // the console's line ends
  EXPECT_NE(printed.find("Game: HL\nMod: cstrike\nMap: de_dust2\n"), std::string::npos) << printed;
}

}  // namespace
