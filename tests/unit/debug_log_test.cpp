/*
 * Tests DebugLog, which writes nothing until SetEnabled(true) and then appends records to its
 * file. A record whose action is non-empty starts with a header: the action, the date from the
 * clock, and the calling file and line. Each detail follows as its own line, indented by four
 * spaces. UTF-8 text is written as CP1252 bytes. The fixture builds a fresh folder, clock and log
 * for each test.
 */
#include "core/debug_log.h"

#include <gtest/gtest.h>

#include "core/cp1252.h"
#include "fakes/fake_ports.h"
#include "fakes/temp_folder.h"

namespace {

struct DebugLogTest : ::testing::Test {
  TempFolder folder;
  FakeClock clock;
  // folder and clock are declared above log because members are initialised in declaration order,
  // and this initializer uses both.
  DebugLog log{platform::TimeOf(clock), folder.File("Debug.txt")};
  std::string Contents() { return folder.Read("Debug.txt"); }
};

TEST_F(DebugLogTest, OffWritesNothingAndCreatesNoFile) {
  // Action and Detail before SetEnabled(true) write nothing, and the file is not even created.
  log.Action("Reeltender initialisieren");
  log.Detail("Mod = cstrike");
  EXPECT_FALSE(folder.Exists("Debug.txt"));
}

TEST_F(DebugLogTest, WritesHeaderAndDetailRecords) {
  log.SetEnabled(true);
  // A non-empty action writes the four header lines. The date 07.03.2006 21:05:09 is the clock's
  // default time, in the form DD.MM.YYYY HH:MM:SS.
  log.Write("ReeltenderDlg", 812, "Fenstergröße ändern", "");
  log.Write("ReeltenderDlg", 813, "", "Playerliste ausgeblendet");
  // A detail ending in "\n" adds an empty line, which closes the record.
  log.Write("ReeltenderDlg", 814, "", "Fenstergröße ändern beendet\n");
  EXPECT_EQ(Contents(),
            "- Aktion: Fenstergr\xF6\xDF" "e \xE4ndern\n"
            "    Datum : 07.03.2006 21:05:09\n"
            "    Datei : ReeltenderDlg\n"
            "    Zeile : 812\n"
            "    Playerliste ausgeblendet\n"
            "    Fenstergr\xF6\xDF" "e \xE4ndern beendet\n"
            "\n");
}

// Texts are UTF-8; the file has CP1252 bytes, "?" for what it cannot spell,
// and a byte read from a demo or a config in CP1252 stays as it came.
TEST_F(DebugLogTest, WritesCp1252BytesOfUtf8Texts) {
  log.SetEnabled(true);
  // Each Cyrillic or CJK character becomes one "?", so the seven letters of the first name give
  // seven. The en dash and the euro sign map to their CP1252 bytes.
  log.Detail("Demo-Pfad = C:\\Дмитрий\\Финал 決勝 – €.dem");
  // A lone \xF6 is not valid UTF-8 and passes through unchanged.
  log.Detail("Spieler = J\xF6rg");
  EXPECT_EQ(Contents(), "    Demo-Pfad = C:\\???????\\????? ?? \x96 \x80.dem\n    Spieler = J\xF6rg\n");
}

TEST_F(DebugLogTest, BlankDetailBecomesHeaderWithEmptyAction) {
  log.SetEnabled(true);
  // A detail of only blanks is written as a header with an empty action, not as an indented line.
  log.Write("f", 1, "", "   ");
  EXPECT_EQ(Contents().substr(0, 11), "- Aktion: \n");
}

TEST_F(DebugLogTest, DetailKeepsItsOwnBlanks) {
  log.SetEnabled(true);
  log.Write("f", 1, "", " x ");
  // A detail with other text keeps its blanks: four spaces of indent, then " x ".
  EXPECT_EQ(Contents(), "     x \n");
}

TEST_F(DebugLogTest, DatePadsWithZeros) {
  // Every date and time field below ten gets a leading zero.
  clock.now = {2006, 1, 5, 9, 3, 7};
  log.SetEnabled(true);
  log.Action("a");
  EXPECT_NE(Contents().find("    Datum : 05.01.2006 09:03:07\n"), std::string::npos);
}

TEST_F(DebugLogTest, AppendsAfterEarlierRuns) {
  folder.Write("Debug.txt", "older run\n");
  log.SetEnabled(true);
  log.Detail("newer");
  EXPECT_EQ(Contents(), "older run\n    newer\n");
}

TEST_F(DebugLogTest, HeaderNamesTheCallingSourceAndLine) {
  log.SetEnabled(true);
  // Action records its caller: the file name without its extension, and the line of the call
  // itself, which is the next line.
  const int line = __LINE__ + 1;
  log.Action("x");
  EXPECT_NE(Contents().find("    Datei : debug_log_test\n    Zeile : " + std::to_string(line)),
            std::string::npos);
}

// Writing into a folder that does not exist gives no error, and the folder is not created.
TEST_F(DebugLogTest, UnwritableFileIsDroppedSilently) {
  DebugLog broken(platform::TimeOf(clock), folder.File("missing-folder/Debug.txt"));
  broken.SetEnabled(true);
  broken.Action("x");
  EXPECT_FALSE(folder.Exists("missing-folder"));
}

}  // namespace
