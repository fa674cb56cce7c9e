// Start-up with a settings file: the debug log and the remembered options.
#include <gtest/gtest.h>

#include "e2e/driver.h"
#include "ui/resource.h"

namespace {

using namespace e2e;

// WriteLog=1 makes the copy name the log file in a message box before its main window appears;
// closing the window appends the shutdown record.
TEST(Startup, DebugLogAnnouncesItselfAndWritesTheFirstRecords) {
  ProgramUnderTest program;
  program.Folder().Write("Reeltender.ini", "[Debug]\r\nWriteLog=1\r\n");
  const size_t copy = program.Start();

  const std::string text = program.AnswerMessageBox(copy, "TAV Reeltender");
  EXPECT_EQ(text,
            "Debug mode enabled. Information is written into following file:\n\n\"" +
                program.Folder().Folder() +
                "Debug.txt\"\n\nTo disable the debug mode, open the \"Reeltender.ini\" and set "
                "WriteLog to 0.");
  const HWND window = program.MainWindow(copy);
  ASSERT_NE(window, nullptr);

  const std::string log = program.Folder().Read("Debug.txt");
  // Only the prefix before the date is fixed, so the log must begin with it.
  EXPECT_EQ(log.rfind("- Aktion: Reeltender initialisieren\r\n    Datum : ", 0), 0u) << log;
  EXPECT_NE(log.find("    Version: " REELTENDER_VERSION "\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find("    Initialisierung beendet\r\n\r\n"), std::string::npos) << log;

  // The close button ends the process, and only then is the shutdown record expected in the log.
  Click(window, IDC_CLOSE);
  ASSERT_TRUE(program.WaitForExit(copy));
  const std::string closed = program.Folder().Read("Debug.txt");
  EXPECT_NE(closed.find("- Aktion: Reeltender beenden\r\n"), std::string::npos);
  EXPECT_NE(closed.find("    Reeltender zerst\xF6rt\r\n\r\n"), std::string::npos);
}

// Voice=yes leaves the box unchecked, so only 1 counts as on; Speed=0 selects the first list
// entry.
TEST(Startup, StoredOptionsAreShown) {
  ProgramUnderTest program;
  program.Folder().Write("Reeltender.ini",
                         "[Options]\r\nSpeed=0\r\nWindowed=1\r\nLaunchOptions=-console\r\n"
                         "ToolTips=0\r\n[Remove]\r\nRadar=1\r\nVoice=yes\r\n");
  const size_t copy = program.Start();
  const HWND window = program.MainWindow(copy);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(SendDlgItemMessageA(window, IDC_SPEED, CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(SendDlgItemMessageA(window, IDC_WINDOWED, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendDlgItemMessageA(window, IDC_RADAR, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendDlgItemMessageA(window, IDC_VOICE, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(ItemText(window, IDC_LAUNCH_OPTIONS), "-console");
  // With ToolTips=0, no tooltip window exists for the process.
  EXPECT_EQ(TooltipOf(program.ProcessId(copy)), nullptr) << "ToolTips=0 makes none";
}

// The demo is remembered under HKCU\Software\TAV Reeltender, and DEMODIR here holds the file's
// full path.
TEST(Startup, RememberedDemoIsShownFromTheRegistry) {
  ProgramUnderTest program;
  program.Folder().Write("match1.dem", "HLDEMO");
  HKEY key;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\TAV Reeltender", 0, nullptr, 0,
                            KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const std::string path = program.Folder().File("match1.dem");
  // The stored sizes include the terminating null, so 11 is the ten characters of match1.dem plus
  // one.
  RegSetValueExA(key, "DEMODIR", 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                 static_cast<DWORD>(path.size() + 1));
  RegSetValueExA(key, "DEMOFILE", 0, REG_SZ, reinterpret_cast<const BYTE*>("match1.dem"), 11);
  RegCloseKey(key);

  const size_t copy = program.Start();
  const HWND window = program.MainWindow(copy);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(ItemText(window, IDC_DEMO_FILE), "match1.dem");
}

}  // namespace
