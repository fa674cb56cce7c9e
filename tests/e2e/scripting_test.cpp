// Console scripting in the real window: the sample scripts, the custom
// config options and the sorting of recordings.
#include <gtest/gtest.h>

#include "e2e/driver.h"
#include "fakes/demo_builder.h"
#include "ui/resource.h"

namespace {

using namespace e2e;

// The settings file asks only for the sample scripts, so the copy reports both script paths in one
// message box and exits by itself; nothing here touches a main window.
TEST(Scripting, ScriptOnlyStartWritesBothSamplesAndCloses) {
  ProgramUnderTest program;
  program.Folder().Write("Reeltender.ini", "[Debug]\r\nWriteConfigsOnly=1\r\n");
  const size_t copy = program.Start();
  const std::string text = program.AnswerMessageBox(copy, "TAV Reeltender");
  // Each path is quoted and on its own line, and the list follows a blank line after the heading.
  EXPECT_EQ(text, "Configs saved into following files:\n\n\"" + program.Folder().File("HL1_Config.cfg") +
                      "\"\n\"" + program.Folder().File("HL2_Config.cfg") + "\"");
  EXPECT_TRUE(program.WaitForExit(copy));
  const std::string hl1 = program.Folder().Read("HL1_Config.cfg");
  const std::string hl2 = program.Folder().Read("HL2_Config.cfg");
  // rfind from position 0 can only match at the start, so this checks that the header is the very
  // first text of the HL1 script.
  EXPECT_EQ(hl1.rfind("// TAV Reeltender Config\r\n\r\n", 0), 0u);
  EXPECT_NE(hl1.find("echo \"TAV REELTENDER V" REELTENDER_VERSION " LOADED"), std::string::npos);
  // HL1's script runs the demo with viewdemo after wa128, while HL2's uses playdemo and must not
  // contain that pair.
  EXPECT_NE(hl1.find("wa128\r\nviewdemo \"TAV_Reeltender.dem\"\r\n\r\nhideconsole\r\n"), std::string::npos);
  EXPECT_NE(hl2.find("playdemo \"TAV_Reeltender.dem\"\r\n\r\nhideconsole\r\n"), std::string::npos);
  EXPECT_EQ(hl2.find("wa128\r\nviewdemo"), std::string::npos);
}

// Open fills copy, window and dialog, so it must run before Enabled is used.
struct ConfigOptions : ::testing::Test {
  ProgramUnderTest program;
  size_t copy = 0;
  HWND window = nullptr;
  HWND dialog = nullptr;

  // The settings text is written before Start, so the copy reads it on start-up, and the dialog is
  // found by its title.
  void Open(const std::string& ini) {
    program.Folder().Write("Reeltender.ini", ini);
    copy = program.Start();
    window = program.MainWindow(copy);
    ASSERT_NE(window, nullptr);
    Click(window, IDC_OPTIONS);
    dialog = program.WaitForDialog(copy, "TAV Reeltender - Custom config options");
    ASSERT_NE(dialog, nullptr);
  }
  // IsWindowEnabled returns a BOOL, and comparing it with FALSE turns it into a plain bool.
  bool Enabled(int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
};

// With a stored file that exists, the box starts checked, Browse is usable and Save stays disabled
// until something changes.
TEST_F(ConfigOptions, StoredFileIsShownAndSaveWaitsForAChange) {
  program.Folder().Write("mine.cfg", "bind x y\n");
  Open("[Custom Config]\r\nLoadCustomConfig=1\r\nCustomConfig=" + program.Folder().File("mine.cfg") + "\r\n");
  EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_CUSTOM_EXECUTE, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(ItemText(dialog, IDC_CUSTOM_PATH), program.Folder().File("mine.cfg"));
  EXPECT_TRUE(Enabled(IDC_CUSTOM_BROWSE));
  EXPECT_FALSE(Enabled(IDOK));

  // The click arrives asynchronously, so the enabled states are polled rather than read at once.
  Click(dialog, IDC_CUSTOM_EXECUTE);  // off
  EXPECT_TRUE(WaitFor([&] { return !Enabled(IDC_CUSTOM_BROWSE); }));
  EXPECT_TRUE(WaitFor([&] { return Enabled(IDOK); }));
  Click(dialog, IDOK);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }));
  // Saving with the box unchecked keeps the stored path and only switches LoadCustomConfig to 0.
  const std::string ini = program.Folder().ReadText("Reeltender.ini");
  EXPECT_NE(ini.find("LoadCustomConfig=0"), std::string::npos) << ini;
  EXPECT_NE(ini.find("CustomConfig=" + program.Folder().File("mine.cfg")), std::string::npos);
}

// A stored path that does not exist unchecks the box and writes LoadCustomConfig=0 as soon as the
// dialog opens, before any click.
TEST_F(ConfigOptions, MissingFileSwitchesTheFeatureOffAndEscapeDoesNothing) {
  Open("[Custom Config]\r\nLoadCustomConfig=1\r\nCustomConfig=c:\\gone\\x.cfg\r\n");
  EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_CUSTOM_EXECUTE, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_NE(program.Folder().ReadText("Reeltender.ini").find("LoadCustomConfig=0"), std::string::npos);

  // Checking the box makes Browse usable, but with no usable file there is nothing to save.
  Click(dialog, IDC_CUSTOM_EXECUTE);  // on, but no file: Save stays off
  ASSERT_TRUE(WaitFor([&] { return Enabled(IDC_CUSTOM_BROWSE); }));
  EXPECT_FALSE(Enabled(IDOK));
  // The key press goes to the checkbox, and the 500 ms wait must run out with the dialog still
  // open.
  PostMessageA(GetDlgItem(dialog, IDC_CUSTOM_EXECUTE), WM_KEYDOWN, VK_ESCAPE, 1);
  EXPECT_FALSE(WaitFor([&] { return !IsWindow(dialog); }, 500ms)) << "Escape does nothing";
  Click(dialog, IDCANCEL);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }));
  // Cancel leaves the missing path stored as it was.
  EXPECT_NE(program.Folder().ReadText("Reeltender.ini").find("c:\\gone\\x.cfg"), std::string::npos);
}

// Starting from empty settings, the box is unchecked, so it is checked first to make Browse
// usable.
TEST_F(ConfigOptions, BrowseChoosesAFileThatSaveStores) {
  program.Folder().Write("my.cfg", "bind F1 x\n");
  Open("");
  Click(dialog, IDC_CUSTOM_EXECUTE);
  ASSERT_TRUE(WaitFor([&] { return Enabled(IDC_CUSTOM_BROWSE); }));
  Click(dialog, IDC_CUSTOM_BROWSE);
  const std::string file = program.Folder().File("my.cfg");
  ASSERT_TRUE(program.AnswerOpenDialog(copy, file));
  // The path field only changes once the open dialog has been answered, so it is polled.
  ASSERT_TRUE(WaitFor([&] { return ItemText(dialog, IDC_CUSTOM_PATH) == file; }));
  EXPECT_TRUE(Enabled(IDOK));
  Click(dialog, IDOK);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }));
  const std::string ini = program.Folder().ReadText("Reeltender.ini");
  EXPECT_NE(ini.find("LoadCustomConfig=1"), std::string::npos) << ini;
  EXPECT_NE(ini.find("CustomConfig=" + file), std::string::npos) << ini;
}

// Each WM_USER + 3 message moves the TGA frames into the next numbered part folder under
// _TAV_Startmovie\match1.dem, while the AVI stays where it is.
TEST(Scripting, RecordingsAreSortedOnTheHooksMessage) {
  ProgramUnderTest program;
  program.Folder().Write("match1.dem", demo_builder::Source("cstrike", "de_nuke", "me"));
  // The names differ in case, so both frames are matched regardless of case.
  for (const char* f : {"tav_reeltender0001.tga", "TAV_REELTENDER0002.TGA", "tav_reeltender.avi"}) {
    program.Folder().Write(f, f);
  }
  const size_t copy = program.Start("\"" + program.Folder().File("match1.dem") + "\"");
  const HWND window = program.MainWindow(copy);
  ASSERT_NE(window, nullptr);
  PostMessageA(window, WM_USER + 3, 0, 0);
  const std::string part = "_TAV_Startmovie\\match1.dem\\Part1\\";
  ASSERT_TRUE(WaitFor([&] { return program.Folder().Exists(part + "TAV_REELTENDER0002.TGA"); }));
  EXPECT_TRUE(program.Folder().Exists(part + "tav_reeltender0001.tga"));
  EXPECT_TRUE(program.Folder().Exists("tav_reeltender.avi"));
  // A second message starts Part2 even though no frames are left.
  PostMessageA(window, WM_USER + 3, 0, 0);
  EXPECT_TRUE(WaitFor([&] { return program.Folder().Exists("_TAV_Startmovie\\match1.dem\\Part2"); }));
}

}  // namespace
