/*
 * Tests the controller's start-up through the fixture's fake view, registry, environment and
 * program folder. It covers the defaults of a first run, how ini values are read, and how a demo
 * is restored from the registry or taken from the command line. Most ini switches treat only the
 * exact text "1" as on, ToolTips treats only "0" as off, and Speed falls back to index 2 when out
 * of range. Remembered registry values are checked for their length in characters and for being
 * plain file names. The last two tests call DemoFromCommandLine directly to pin down how quotes,
 * separators and a trailing /at or /tick are taken apart.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/command_line.h"
#include "core/path.h"
#include "core/text.h"
#include "core/cp1252.h"
#include "app/options_storage.h"
#include "fakes/controller_fixture.h"
#include "fakes/demo_builder.h"

namespace {

namespace db = demo_builder;

using Startup = ControllerFixture;

// With no ini and no registry values, nothing is written to disk. The demo and Steam fields are
// light red, the players field is grey, and the program's folder is made the working directory.
TEST_F(Startup, FreshStartShowsDefaultsAndWritesNothing) {
  Start();
  EXPECT_EQ(view.shown.title, "TAV Reeltender V1.2.3");
  EXPECT_TRUE(view.shown.tooltips);
  EXPECT_EQ(view.shown.speeds.at(static_cast<size_t>(view.speed)), "1x");
  EXPECT_EQ(view.shown.options.LaunchOptions, "");
  EXPECT_FALSE(view.shown.options.RemoveHuds || view.shown.options.Windowed ||
               view.shown.options.LaunchFraps || view.shown.options.ShowStartmovieDialog);
  EXPECT_FALSE(view.shown.playEnabled || view.shown.fixDemoEnabled) << "Play and Fix demo stay disabled";
  EXPECT_EQ(view.shown.players, std::vector<std::string>{"No playerinfo supported"});
  EXPECT_EQ(view.shown.steamColour, FieldColour::LightRed);
  EXPECT_EQ(view.shown.demoColour, FieldColour::LightRed);
  EXPECT_EQ(view.shown.playersColour, FieldColour::Grey);
  EXPECT_TRUE(view.messages.empty());
  EXPECT_FALSE(program.Exists("Debug.txt"));
  EXPECT_FALSE(program.Exists("Reeltender.ini"));
  EXPECT_EQ(environment.workingDirectories.front(), program.Folder());
  EXPECT_EQ(environment.mutexes, std::vector<std::string>{"TAV_Reeltender"});
}

// Start is repeated in one fixture with a rewritten ini; none of these near misses of "1" writes a
// log or shows the debug message.
TEST_F(Startup, OnlyAnExactOneSwitchesTheLogOn) {
  for (const char* value : {"0", "yes", "01", " 1x"}) {
    Settings(std::string("[Debug]\r\nWriteLog=") + value + "\r\n");
    Start();
    EXPECT_TRUE(view.messages.empty()) << value;
    EXPECT_FALSE(program.Exists("Debug.txt")) << value;
  }
}

TEST_F(Startup, LogOnShowsWhereTheFileIsAndStartsWithTheInitGroup) {
  Settings("[Debug]\r\nWriteLog=1\r\n");
  Start();
  ASSERT_EQ(view.messages.size(), 1u);
  EXPECT_EQ(view.messages[0].caption, "TAV Reeltender");
  EXPECT_EQ(view.messages[0].text,
            "Debug mode enabled. Information is written into following file:\n\n\"" +
                program.Folder() +
                "Debug.txt\"\n\nTo disable the debug mode, open the \"Reeltender.ini\" and set "
                "WriteLog to 0.");
  const std::string log = Log();
  // rfind at position 0 checks that the log begins with the init line.
  EXPECT_EQ(log.rfind("- Aktion: Reeltender initialisieren\n", 0), 0u);
  EXPECT_NE(log.find("    Programm: " + program.File("Reeltender.exe") + "\n"), std::string::npos);
  EXPECT_NE(log.find("    Version: 1.2.3\n"), std::string::npos);
  // The closing lines of start-up, in their order.
  const std::vector<std::string> order = {
      "    Demo-Pfad = \n",          "    Demo-Datei = \n", "    Demo-Pfad existiert nicht\n",
      "    Spiel = \n",              "    Mod = \n",        "    Initialisierung beendet\n\n"};
  // Each search starts where the previous line was found, so the lines must appear in this order.
  size_t at = 0;
  for (const auto& line : order) {
    at = log.find(line, at);
    ASSERT_NE(at, std::string::npos) << line;
  }
}

// Values inside the list are taken as indexes. 7, text and negatives give 2, the index that shows
// "1x" in the fresh-start test.
TEST_F(Startup, SpeedOutsideTheListSelectsOneX) {
  const std::pair<const char*, int> cases[] = {{"4", 4}, {"0", 0}, {"7", 2}, {"abc", 2},
                                               {"-1", 2}};
  for (const auto& [value, expected] : cases) {
    Settings(std::string("[Options]\r\nSpeed=") + value + "\r\n");
    Start();
    EXPECT_EQ(view.speed, expected) << value;
  }
}

// Only "1" switches a flag on; "yes" and "01" leave it off, while LaunchOptions is taken as plain
// text.
TEST_F(Startup, FlagsAreOnOnlyForExactOne) {
  Settings(
      "[Options]\r\nWindowed=1\r\nLaunchFraps=yes\r\nLaunchOptions=-novid\r\n"
      "[Remove]\r\nHuds=yes\r\nRadar=1\r\nChat Messages=1\r\nNetgraph=01\r\nFPS=1\r\nVoice=1\r\n"
      "[Startmovie Script]\r\nShowStartmovieDialog=1\r\n");
  Start();
  const PlaybackOptions& o = view.shown.options;
  EXPECT_TRUE(o.Windowed);
  EXPECT_FALSE(o.LaunchFraps);
  EXPECT_FALSE(o.RemoveHuds);
  EXPECT_TRUE(o.RemoveRadar);
  EXPECT_TRUE(o.RemoveChatMessages);
  EXPECT_FALSE(o.RemoveNetgraph);
  EXPECT_TRUE(o.RemoveFps);
  EXPECT_TRUE(o.RemoveVoice);
  EXPECT_TRUE(o.ShowStartmovieDialog);
  EXPECT_EQ(o.LaunchOptions, "-novid");
}

// Only the exact "0" turns tooltips off and logs it; "no" keeps them on.
TEST_F(Startup, ToolTipsAreOffOnlyForExactZero) {
  Settings("[Options]\r\nToolTips=no\r\n[Debug]\r\nWriteLog=1\r\n");
  Start();
  EXPECT_TRUE(view.shown.tooltips);

  NewRun();
  Settings("[Options]\r\nToolTips=0\r\n[Debug]\r\nWriteLog=1\r\n");
  Start();
  EXPECT_FALSE(view.shown.tooltips);
  EXPECT_TRUE(LogHas("    Tooltips deaktiviert\n"));
}

// The demo is restored because the file at DEMODIR exists, and its field then turns light blue.
TEST_F(Startup, RestoresTheRememberedDemo) {
  registry.strings[{platform::Hive::CurrentUser, kOwnRegistryKey}] = {
      {"DEMOFILE", "match1.dem"}, {"DEMODIR", program.File("match1.dem")}};
  program.Write("match1.dem", "HLDEMO");
  Start();
  EXPECT_EQ(view.shown.demo.FileName, "match1.dem");
  EXPECT_EQ(view.shown.demoColour, FieldColour::LightBlue);
}

// 255 characters is the longest value taken; a longer one leaves its own field empty, while the
// other value is still read.
TEST_F(Startup, RememberedValuesTooLongForTheBufferStayEmpty) {
  registry.strings[{platform::Hive::CurrentUser, kOwnRegistryKey}] = {
      {"DEMOFILE", std::string(256, 'a')}, {"DEMODIR", std::string(255, 'b')}};
  Start();
  EXPECT_EQ(view.shown.demo.FileName, "");
  EXPECT_EQ(view.shown.demo.Path, std::string(255, 'b'));
}

// The buffer counts characters: a Cyrillic path of 255 letters (510 bytes
// of UTF-8) is taken, one of 256 is not.
TEST_F(Startup, TheBufferCountsCharactersNotBytes) {
  std::string fits, tooLong;
  for (int i = 0; i < 255; ++i) fits += "д";
  tooLong = fits + "д";
  registry.strings[{platform::Hive::CurrentUser, kOwnRegistryKey}] = {{"DEMOFILE", tooLong}, {"DEMODIR", fits}};
  Start();
  EXPECT_EQ(view.shown.demo.FileName, "");
  EXPECT_EQ(view.shown.demo.Path, fits);
}

// Names with folder parts in either separator, or with a drive prefix, are refused: both FileName
// and Path stay empty and the refused name is logged.
TEST_F(Startup, ARememberedNameThatIsNoPlainFileNameIsNotTaken) {
  Settings("[Debug]\r\nWriteLog=1\r\n");
  program.Write("evil.dem", "HLDEMO");
  for (const std::string name : {"..\\..\\evil.dem", "../../evil.dem", "c:evil.dem"}) {
    registry.strings[{platform::Hive::CurrentUser, kOwnRegistryKey}] = {
        {"DEMOFILE", name}, {"DEMODIR", program.File("evil.dem")}};
    NewRun();
    Start();
    EXPECT_EQ(view.shown.demo.FileName, "") << name;
    EXPECT_EQ(view.shown.demo.Path, "") << name;
    EXPECT_TRUE(LogHas("    Gespeicherter Demo-Name ist kein einfacher Dateiname = " + name + "\n")) << name;
  }
}

// "Reeltender.exe demos\a.dem" from a console: the folder the program was
// started in, not the program's own.
TEST_F(Startup, ARelativeCommandLinePathIsTakenFromTheStartFolder) {
  TempFolder start;
  std::filesystem::create_directories(start.File("demos"));
  start.Write(std::string("demos") + path::kSeparator + "a.dem", db::HalfLife("cstrike", "de_nuke"));
  environment.startFolder = start.Folder();
  Start(std::string("\"demos") + path::kSeparator + "a.dem\"");
  // The path is joined to the start folder and lowercased, and the demo file is parsed, so its map
  // is shown.
  EXPECT_EQ(view.shown.demo.Path, text::ToLower(start.File(std::string("demos") + path::kSeparator + "a.dem")));
  EXPECT_EQ(view.shown.demo.Map, "de_nuke") << "the demo was read";
  EXPECT_EQ(environment.workingDirectories.front(), program.Folder()) << "the program's folder is the current one after";
}

TEST_F(Startup, RememberDemoWritesBothValues) {
  DemoInfo demo;
  demo.FileName = "match1.dem";
  demo.Path = "C:\\Demos\\match1.dem";
  RememberDemo(registry, demo);
  EXPECT_EQ(*registry.ReadString(platform::Hive::CurrentUser, kOwnRegistryKey, "DEMODIR"),
            "C:\\Demos\\match1.dem");
  EXPECT_EQ(*registry.ReadString(platform::Hive::CurrentUser, kOwnRegistryKey, "DEMOFILE"),
            "match1.dem");
}

// A demo on the command line wins over the remembered one, and its whole path is lowercased, not
// only the name.
TEST_F(Startup, CommandLineDemoIsLowerCasedAndReplacesTheRememberedOne) {
  registry.strings[{platform::Hive::CurrentUser, kOwnRegistryKey}] = {
      {"DEMOFILE", "old.dem"}, {"DEMODIR", "c:\\old.dem"}};
  program.Write("match1.dem", "HLDEMO");
  Settings("[Debug]\r\nWriteLog=1\r\n");
  Start("\"" + program.Folder() + "Match1.DEM\"");
  EXPECT_EQ(view.shown.demo.FileName, "match1.dem");
  EXPECT_EQ(view.shown.demo.Path, text::ToLower(program.Folder()) + "match1.dem");
  EXPECT_TRUE(LogHas("    Demo \xFC" "ber Parameter geladen\n"));
}

// Surrounding spaces and one pair of enclosing quotes are removed, while a lone quote is kept as
// both path and name. The file name is whatever follows the last separator of either kind.
TEST(CommandLine, OnlyEnclosingQuotesAreRemoved) {
  struct Case {
    const char* commandLine;
    const char* path;
    const char* file;
  };
  const std::string sep(1, path::kSeparator);
  const Case cases[] = {
      {"\"C:{s}demos{s}match1.dem\"", "C:{s}demos{s}match1.dem", "match1.dem"},
      {"C:{s}demos{s}match1.dem", "C:{s}demos{s}match1.dem", "match1.dem"},
      {"\"match1.dem\"", "match1.dem", "match1.dem"},
      {"  \"c:{s}my demos{s}a b.dem\"  ", "c:{s}my demos{s}a b.dem", "a b.dem"},
      {"\"", "\"", "\""},
      // Either separator ends the folder: a name never climbs out of one.
      {"\"C:/demos/match1.dem\"", "C:/demos/match1.dem", "match1.dem"},
      {"\"C:\\demos\\..\\..\\x.dem\"", "C:\\demos\\..\\..\\x.dem", "x.dem"},
      {"\"..\\..\\x.dem\"", "..\\..\\x.dem", "x.dem"},
  };
  // Replaces each {s} with the host separator so the cases hold on either platform.
  auto expand = [&](std::string s) {
    for (size_t p; (p = s.find("{s}")) != std::string::npos;) s.replace(p, 3, sep);
    return s;
  };
  for (const Case& c : cases) {
    const CommandLineDemo demo = DemoFromCommandLine(expand(c.commandLine));
    EXPECT_EQ(demo.Path, expand(c.path)) << c.commandLine;
    EXPECT_EQ(demo.FileName, c.file) << c.commandLine;
  }
}

// "/at SECONDS" and "/tick N" after the demo name its moment; anything else
// there stays part of the path.
TEST(CommandLine, AMomentFollowsTheDemo) {
  struct Case {
    const char* commandLine;
    const char* path;
    std::optional<double> seconds;
    std::optional<int32_t> tick;
  };
  const Case cases[] = {
      {"\"c:/demos/a b.dem\" /at 83.5", "c:/demos/a b.dem", 83.5, std::nullopt},
      {"\"c:/demos/a.dem\"   /tick   5535  ", "c:/demos/a.dem", std::nullopt, 5535},
      {"c:/demos/a.dem /at 0", "c:/demos/a.dem", 0.0, std::nullopt},
      {"\"c:/demos/a.dem\" /at -3", "\"c:/demos/a.dem\" /at -3", std::nullopt, std::nullopt},
      {"\"c:/demos/a.dem\" /at x", "\"c:/demos/a.dem\" /at x", std::nullopt, std::nullopt},
      {"\"c:/demos/a.dem\" /tick 1.5", "\"c:/demos/a.dem\" /tick 1.5", std::nullopt, std::nullopt},
      {"\"c:/demos/a.dem\" /tick 99999999999", "\"c:/demos/a.dem\" /tick 99999999999", std::nullopt, std::nullopt},
      {"\"c:/x/at 5.dem\"", "c:/x/at 5.dem", std::nullopt, std::nullopt},
      {"c:/x/at 5", "c:/x/at 5", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const CommandLineDemo demo = DemoFromCommandLine(c.commandLine);
    EXPECT_EQ(demo.Path, c.path) << c.commandLine;
    // A case expects a moment when either value is given, and only then are its fields compared.
    EXPECT_EQ(demo.moment.has_value(), c.seconds || c.tick) << c.commandLine;
    if (!demo.moment) continue;
    EXPECT_EQ(demo.moment->seconds, c.seconds) << c.commandLine;
    EXPECT_EQ(demo.moment->tick, c.tick) << c.commandLine;
  }
}

}  // namespace
