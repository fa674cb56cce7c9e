/*
 * Compares the Win32 profile-API settings file with the portable IniFile reader. Both must give
 * the same answers on the shared cases, read what the other wrote with section and key case
 * ignored, and keep paths in any script. Each case works in its own temporary folder, so no file
 * leaks from one check into the next.
 */
#include <gtest/gtest.h>

#include "core/ini_file.h"
#include "fakes/temp_folder.h"
#include "platform/win32/win32_ports.h"
#include "unit/ini_cases.h"

namespace {

// The portable reader must answer as the platform's profile functions do.
TEST(SettingsTest, PortableAndProfileReadersAgreeOnAwkwardFiles) {
  for (const IniCase& c : IniCases()) {
    TempFolder folder;
    // A case without content writes no file at all, so reads from a missing file are compared too.
    if (c.content) folder.Write("Reeltender.ini", *c.content);
    IniFile portable(folder.File("Reeltender.ini"));
    platform::win32::ProfileSettingsFile profile(folder.File("Reeltender.ini"));
    EXPECT_EQ(profile.Read(c.section, c.key, c.defaultValue), c.expected) << c.name;
    EXPECT_EQ(portable.Read(c.section, c.key, c.defaultValue), c.expected) << c.name;
  }
}

TEST(SettingsTest, EachReaderReadsWhatTheOtherWrote) {
  TempFolder folder;
  platform::win32::ProfileSettingsFile profile(folder.File("a.ini"));
  profile.Write("Remove", "Chat Messages", "1");
  profile.Write("Options", "LaunchOptions", "-novid -console");
  // Section and key are asked for in a different case than they were written, so lookup must
  // ignore case.
  EXPECT_EQ(IniFile(folder.File("a.ini")).Read("remove", "chat messages", "0"), "1");
  EXPECT_EQ(IniFile(folder.File("a.ini")).Read("Options", "LaunchOptions", ""), "-novid -console");

  IniFile portable(folder.File("b.ini"));
  // The second write must replace the first rather than add another line, so the profile reader
  // sees 3.
  portable.Write("Options", "Speed", "4");
  portable.Write("Options", "Speed", "3");
  EXPECT_EQ(platform::win32::ProfileSettingsFile(folder.File("b.ini")).Read("OPTIONS", "speed", "2"),
            "3");
}

// A path beyond the code page is kept whole: the file becomes UTF-16, and
// what an earlier release wrote in the ANSI code page stays readable.
TEST(SettingsTest, PathsOfEveryScriptAreKept) {
  const std::string folder = "C:\\Демки Олега\\录像 回放\\🎮 emoji demos\\";
  for (const bool earlierFile : {false, true}) {
    TempFolder place;
    // The \xFC is a single code-page byte, as a file written by an earlier release would hold.
    if (earlierFile) place.Write("Reeltender.ini", "[Options]\r\nCustomConfig=C:\\J\xFCrgen\\a.cfg\r\n");
    platform::win32::ProfileSettingsFile(place.File("Reeltender.ini")).Write("Library", "Folder0", folder);
    platform::win32::ProfileSettingsFile again(place.File("Reeltender.ini"));
    EXPECT_EQ(again.Read("Library", "Folder0", ""), folder);
    EXPECT_EQ(IniFile(place.File("Reeltender.ini")).Read("Library", "Folder0", ""), folder);
    // FF FE is the UTF-16 little-endian byte-order mark, showing the file was converted when the
    // wide path was written.
    EXPECT_EQ(place.Read("Reeltender.ini").substr(0, 2), "\xFF\xFE");
    // The older entry must survive that conversion, its byte read back as ü.
    if (earlierFile) EXPECT_EQ(again.Read("Options", "CustomConfig", ""), "C:\\Jürgen\\a.cfg");
  }
}

}  // namespace
