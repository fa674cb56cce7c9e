// reeltender-demo as a user runs it: output, exit codes, the written copy.
#include <gtest/gtest.h>

#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <cstdio>

#include "fakes/cli_run.h"
#include "fakes/demo_builder.h"
#include "fakes/source_demo_writer.h"
#include "fakes/temp_folder.h"

namespace {

namespace db = demo_builder;


// What a terminal shows: the program runs on a pseudo-terminal.
std::string OnTerminal(const std::string& arguments) {
  // Returns what the tool prints when its output is a terminal rather than a pipe. forkpty gives
  // the child a pseudo-terminal as its standard streams and hands the parent the master side in
  // terminal.
  int terminal = -1;
  const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
  if (child == 0) {
    // The command line goes through sh -c, so arguments are split and quoted as a shell would do
    // it.
    execl("/bin/sh", "sh", "-c", (std::string(REELTENDER_DEMO_CLI) + " " + arguments).c_str(), nullptr);
    // Reached only when execl fails; 127 is the shell's code for a command that could not be run.
    _exit(127);
  }
  std::string shown;
  std::array<char, 4096> buffer;
  // Reads until read returns 0 or an error. On Linux, once the child's side closes, the master
  // gives an error rather than 0, so both must end the loop.
  for (ssize_t n; (n = read(terminal, buffer.data(), buffer.size())) > 0;) shown.append(buffer.data(), n);
  close(terminal);
  // Reaps the child only after all output is read, so it never blocks on a full terminal buffer.
  waitpid(child, nullptr, 0);
  return shown;
}

TEST(Cli, InfoShowsNoTimeThatNoRecordingHas) {
  TempFolder folder;
  std::string bytes = db::Source("tf", "pl_upward", "me");
  const float seconds = 1e30f;
  // Overwrites four bytes at offset 1056 with a float far beyond any real recording. info must
  // still succeed and print Time with nothing after it.
  bytes.replace(1056, sizeof seconds, reinterpret_cast<const char*>(&seconds), sizeof seconds);
  folder.Write("s.dem", bytes);
  const CliRun run = Cli("info " + folder.File("s.dem"));
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("\nTime: \n"), std::string::npos) << run.out;
}

TEST(Cli, InfoPrintsTheFieldsOfEachDemo) {
  TempFolder folder;
  folder.Write("a.dem", db::HalfLife("cstrike", "de_dust2", "x (HLTV)"));
  folder.Write("b.dem", db::Source("dod", "dod_anzio", "SourceTV Demo"));
  const CliRun run = Cli("info " + folder.File("a.dem") + " " + folder.File("b.dem"));
  EXPECT_EQ(run.status, 0);
  // A demo this small shows as 0.00 Mb. The date is not matched because it varies.
  EXPECT_NE(run.out.find("Game: HL\nMod: cstrike\nMap: de_dust2\nSize: 0.00 Mb\nDate: "),
            std::string::npos)
      << run.out;
  // The demo built with client "x (HLTV)" prints an empty Client and HLTV yes. A blank line
  // separates one demo's block from the next.
  EXPECT_NE(run.out.find("Client: \nHLTV: yes\nPicture: built-in\n\nGame: HL2\nMod: dod\nMap: dod_anzio\n"),
            std::string::npos)
      << run.out;
  // The Source demo's client string is printed as given, and "SourceTV Demo" alone does not make
  // HLTV yes.
  EXPECT_NE(run.out.find("Client: SourceTV Demo\nHLTV: no\n"), std::string::npos);
}

TEST(Cli, PlayersInListOrderOrTheNote) {
  TempFolder folder;
  std::string bytes = db::HalfLife("cstrike", "de_dust2", "", 30000);
  db::Put(bytes, 26000, "name\\zulu\\name\\Alpha\\name\\bravo\\");
  folder.Write("a.dem", bytes);
  folder.Write("s.dem", db::Source("cstrike", "de_nuke", "x"));
  folder.Write("small.dem", db::HalfLife("cstrike", "de_nuke"));
  EXPECT_EQ(Cli("players " + folder.File("a.dem")).out, "Alpha\nbravo\nzulu\n");
  // The demo from db::Source and the small demo without names get different notes, so "not
  // supported" and "none found" stay distinct.
  EXPECT_EQ(Cli("players " + folder.File("s.dem")).out, "No playerinfo supported\n");
  EXPECT_EQ(Cli("players " + folder.File("small.dem")).out, "No players found\n");
}

TEST(Cli, SourcePlayersWithTheirSteamIds) {
  using namespace source_demo;
  TempFolder folder;
  const Player tv{"SourceTV", 2, "BOT", 0, true, true};
  const Player zed{"zed", 9, "STEAM_0:1:4", 0};
  const Player bot{"Bot", 10, "BOT", 0, true};
  const Player space{" Ann", 11, "[U:1:77]", 77};
  // Four userinfo records in one snapshot. The SourceTV record is left out of every output below,
  // so players counts 3.
  folder.Write("tv.dem", DemoWriter().Snapshot({{"userinfo", {Record(tv), Record(zed), Record(bot), Record(space)}}})
                             .Stop()
                             .Bytes());
  folder.Write("empty.dem", DemoWriter().Snapshot({{"userinfo", {Record(tv)}}}).Stop().Bytes());
  // Plain output is sorted, and the leading space puts " Ann" first. STEAM_0:1:4 becomes
  // 76561197960265728 + 4×2 + 1 = …737, and [U:1:77] becomes …728 + 77 = …805. Bot prints no id.
  EXPECT_EQ(Cli("players " + folder.File("tv.dem")).out,
            " Ann\t76561197960265805\nBot\nzed\t76561197960265737\n");
  EXPECT_EQ(Cli("players " + folder.File("empty.dem")).out, "No players found\n");
  const CliRun json = Cli("list --json " + folder.File("tv.dem"));
  // JSON keeps the records' own order (zed, Bot, Ann), unlike the sorted plain list. A bot's
  // steamId64 is null.
  EXPECT_NE(json.out.find("\"players\":3,\"playerList\":[{\"name\":\"zed\",\"steamId64\":\"76561197960265737\"},"
                          "{\"name\":\"Bot\",\"steamId64\":null},"
                          "{\"name\":\" Ann\",\"steamId64\":\"76561197960265805\"}]"),
            std::string::npos)
      << json.out;
}

TEST(Cli, ControlBytesFromADemoAreShownEscapedOnATerminal) {
  TempFolder folder;
  // The map name and a player name carry escape sequences that would clear the screen or set the
  // window title if printed raw.
  std::string bytes = db::HalfLife("cstrike", "de_\x1b[2Jdust", "", 30000);
  db::Put(bytes, 26000, "name\\evil\x1b]0;owned\x07\\");
  folder.Write("a.dem", bytes);
  const std::string players = OnTerminal("players " + folder.File("a.dem"));
  EXPECT_NE(players.find("evil\\x1b]0;owned\\x07"), std::string::npos) << players;
  // No raw ESC byte may reach the terminal anywhere in the output.
  EXPECT_EQ(players.find('\x1b'), std::string::npos);
  const std::string info = OnTerminal("info " + folder.File("a.dem"));
  EXPECT_NE(info.find("Map: de_\\x1b[2Jdust"), std::string::npos) << info;
  // Into a file or a pipe the bytes go as they are.
  EXPECT_NE(Cli("players " + folder.File("a.dem")).out.find("evil\x1b]0;owned\x07"), std::string::npos);
}

TEST(Cli, InfoNamesThePictureTheWindowWouldShow) {
  // A copy of the tool in a folder of its own, where the window's pictures lie.
  TempFolder program;
  // The tool looks for pictures beside its own file, so a copy in a fresh folder starts with none.
  const std::string tool = program.File("reeltender-demo");
  std::filesystem::copy_file(REELTENDER_DEMO_CLI, tool);
  program.Write("dust.dem", db::HalfLife("cstrike", "de_dust2"));
  auto picture = [&] {
    FILE* pipe = popen((tool + " info " + program.File("dust.dem")).c_str(), "r");
    std::string out;
    std::array<char, 4096> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
    pclose(pipe);
    const size_t at = out.find("Picture: ");
    // Skips the 9 characters of "Picture: " and stops at the line's end. If the label is missing,
    // the whole output is returned so the failure shows it.
    return at == std::string::npos ? out : out.substr(at + 9, out.find('\n', at) - at - 9);
  };
  EXPECT_EQ(picture(), "built-in");
  program.Write("no_picture.bmp", "BM");
  // A no_picture.bmp beside the tool replaces the built-in picture when no map picture exists.
  EXPECT_EQ(picture(), program.File("no_picture.bmp"));
  std::filesystem::create_directories(program.File("mappics/HL_cstrike"));
  program.Write("mappics/HL_cstrike/de_dust2.bmp", "BM");
  // A picture under mappics/<game>_<mod>/<map>.bmp wins over no_picture.bmp.
  EXPECT_EQ(picture(), program.File("mappics/HL_cstrike/de_dust2.bmp"));
}

TEST(Cli, PlayersArePrintedAsUtf8) {
  TempFolder folder;
  std::string bytes = db::HalfLife("cstrike", "de_dust2", "", 30000);
  // UTF-8 names stay; a name in CP1252 (an "é" byte) is converted.
  db::Put(bytes, 26000, "name\\\xD0\x9B\xD0\x95\xD0\xA5\xD0\x90\\name\\Ren\xE9\\");
  folder.Write("a.dem", bytes);
  // The CP1252 byte E9 comes out as C3 A9, and the valid UTF-8 name is unchanged.
  EXPECT_EQ(Cli("players " + folder.File("a.dem")).out, "Ren\xC3\xA9\n\xD0\x9B\xD0\x95\xD0\xA5\xD0\x90\n");
}

TEST(Cli, ListGivesARowPerDemoAsATableOrJson) {
  TempFolder folder;
  std::filesystem::create_directories(folder.File("pack/sub"));
  std::string hl = db::HalfLife("cstrike", "de_dust2", "", 30000);
  db::Put(hl, 26000, "name\\Alpha\\name\\Bravo\\");
  folder.Write("pack/a.dem", hl);
  folder.Write("pack/sub/tv.dem", db::Source("tf", "pl_upward", "SourceTV Demo"));
  folder.Write("pack/notes.txt", "not listed");
  folder.Write("pack/broken.dem", "// a config, not a demo");

  const CliRun json = Cli("list --json --recursive " + folder.File("pack"));
  // The bad file makes the exit code 1, but the other demos are still listed.
  EXPECT_EQ(json.status, 1) << "one file is no demo";
  std::vector<std::string> lines;
  // Splits the output on newlines and keeps only complete lines. Each demo must be one JSON line.
  for (size_t at = 0, end; (end = json.out.find('\n', at)) != std::string::npos; at = end + 1) {
    lines.push_back(json.out.substr(at, end - at));
  }
  // notes.txt is skipped, so only the three .dem files give rows, in the order a, broken, sub/tv.
  ASSERT_EQ(lines.size(), 3u) << json.out;
  EXPECT_NE(lines[0].find("\"game\":\"HL\",\"mod\":\"cstrike\",\"map\":\"de_dust2\""), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("\"players\":2,\"playerList\":[{\"name\":\"Alpha\",\"steamId64\":null},"
                          "{\"name\":\"Bravo\",\"steamId64\":null}],\"kills\":null,\"rounds\":null,\"chat\":null,"
                          "\"score\":null,\"error\":null}"),
            std::string::npos)
      << lines[0];
  EXPECT_NE(lines[1].find("\"error\":\"not a Half-Life or Source demo\""), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("\"tv\":\"SourceTV\""), std::string::npos) << lines[2];
  // Player fields are null, not empty, for a Source demo built here.
  EXPECT_NE(lines[2].find("\"players\":null,\"playerList\":null"), std::string::npos) << lines[2];

  const CliRun flat = Cli("list " + folder.File("pack"));
  EXPECT_EQ(flat.out.find("tv.dem"), std::string::npos) << "sub-folders only with --recursive";
  // The table output starts with its header, whose first column is File.
  EXPECT_EQ(flat.out.rfind("File ", 0), 0u) << flat.out;
  EXPECT_NE(flat.out.find("de_dust2"), std::string::npos);
  // A folder with no demos exits 1.
  EXPECT_EQ(Cli("list " + folder.File("empty-or-missing")).status, 1);
}

TEST(Cli, ListMatchKeepsTheDemosWithEveryWord) {
  TempFolder folder;
  std::string hl = db::HalfLife("cstrike", "de_nuke", "", 30000);
  db::Put(hl, 26000, "\\name\\Дмитрий\\*sid\\76561198093760026");
  folder.Write("a.dem", hl);
  folder.Write("b.dem", db::Source("tf", "pl_upward", "Alpha"));
  auto files = [&](const std::string& words) {
    // folder.File("") is the folder itself, so both demos are listed. The pattern is quoted for
    // the shell because of spaces and Cyrillic.
    const CliRun run = Cli("list --json --match '" + words + "' " + folder.File(""));
    std::string names;
    for (const char* name : {"a.dem", "b.dem"}) {
      // A name followed by a quote marks a JSON string ending in that file name, so "a.dem" does
      // not match inside other text.
      if (run.out.find(std::string(name) + "\"") != std::string::npos) names += name;
    }
    return names;
  };
  EXPECT_EQ(files("ДМИТРИЙ"), "a.dem");
  EXPECT_EQ(files("76561198093760026"), "a.dem");
  // Every word must match, and player: and map: limit a word to one field.
  EXPECT_EQ(files("player:76561198093760026 map:nuke"), "a.dem");
  EXPECT_EQ(files("map:upward"), "b.dem");
  EXPECT_EQ(files("game:team"), "b.dem");
  // Words also match the file name, so ".dem" keeps both demos.
  EXPECT_EQ(files(".dem"), "a.demb.dem");
  EXPECT_EQ(files("nobody"), "");
  // --match without words is an error.
  EXPECT_EQ(Cli("list --match").status, 1);
}

TEST(Cli, FixWritesTheCopyTheWindowWould) {
  TempFolder folder;
  std::string bytes = db::HalfLife("cstrike", "de_dust2", "", 3000);
  db::Put(bytes, 2000, "+showscores condump adjust_crosshair");
  folder.Write("Match1.dem", bytes);
  const CliRun run = Cli("fix --scoreboard --condumps --crosshair " + folder.File("Match1.dem"));
  EXPECT_EQ(run.status, 0) << run.out;
  // The copy's name is the demo's stem in lower case plus _TAV_Demo_Fix.dem, and the tool prints
  // that path.
  EXPECT_EQ(run.out, folder.File("match1_TAV_Demo_Fix.dem") + "\n");
  const std::string copy = folder.Read("match1_TAV_Demo_Fix.dem");
  // The copy is 23 bytes shorter, so at least one of the three fixes removes bytes rather than
  // overwriting them in place.
  EXPECT_EQ(copy.size(), bytes.size() - 23);
  EXPECT_EQ(copy.substr(2000, 14), std::string("-showscores  \0", 14));
  EXPECT_FALSE(folder.Exists("match1_TAV_Demo_Fix.dem2"));
  EXPECT_EQ(folder.Read("Match1.dem"), bytes);
}

// A name beyond the code page: the copy's name is the demo's in small
// letters, still UTF-8 (small letters were once made byte by byte).
TEST(Cli, FixNamesTheCopyOfAUnicodeNameInUtf8) {
  TempFolder folder;
  std::string bytes = db::HalfLife("cstrike", "de_dust2", "", 3000);
  db::Put(bytes, 2000, "+showscores");
  const std::pair<const char*, const char*> names[] = {
      {"Матч на DUST2 ЁЖ.dem", "матч на dust2 ёж_TAV_Demo_Fix.dem"},
      {"录像 回放 Ä.dem", "录像 回放 ä_TAV_Demo_Fix.dem"},
      {"Frag 🔥 Clip.dem", "frag 🔥 clip_TAV_Demo_Fix.dem"},
  };
  for (const auto& [name, copy] : names) {
    // Each name holds spaces, so the path is quoted in the command below.
    folder.Write(name, bytes);
    const CliRun run = Cli("fix --scoreboard '" + folder.File(name) + "'");
    EXPECT_EQ(run.status, 0) << run.out;
    // Cyrillic and Latin capitals, Ё and Ä included, become small letters. Chinese and the emoji
    // have no case and stay as they are.
    EXPECT_EQ(run.out, folder.File(copy) + "\n");
    EXPECT_EQ(folder.Read(copy).substr(2000, 11), "-showscores") << copy;
  }
}

// A repaired copy that cannot be written: the message names the path and
// the system's reason (a folder where the copy goes, a dangling link at
// its temporary name).
TEST(Cli, FixFailuresNameThePathAndTheReason) {
  TempFolder folder;
  std::string bytes = db::HalfLife("cstrike", "de_dust2", "", 3000);
  db::Put(bytes, 2000, "+showscores");
  folder.Write("a.dem", bytes);
  folder.Write("b.dem", bytes);
  // The copy's final name is a non-empty folder, so giving the copy that name fails with "Is a
  // directory".
  std::filesystem::create_directories(folder.File("a_TAV_Demo_Fix.dem") + "/held");
  // A dangling link sits at b's temporary name. Creating the copy there fails with "File exists"
  // instead of following the link.
  std::filesystem::create_symlink(folder.File("nowhere"), folder.File("b_TAV_Demo_Fix.dem.tmp"));
  const std::pair<std::string, std::string> cases[] = {
      {"a.dem", "cannot give the repaired copy its name " + folder.File("a_TAV_Demo_Fix.dem") + ": Is a directory"},
      {"b.dem", "cannot create the repaired copy " + folder.File("b_TAV_Demo_Fix.dem.tmp") + ": File exists"},
  };
  for (const auto& [demo, message] : cases) {
    const CliRun run = Cli("fix --scoreboard " + folder.File(demo));
    EXPECT_EQ(run.status, 1) << demo;
    EXPECT_EQ(run.out, "reeltender-demo: " + message + "\n") << demo;
  }
  // The link's target must still not exist afterwards.
  EXPECT_FALSE(std::filesystem::exists(folder.File("nowhere"))) << "nothing written through the link";
}

TEST(Cli, ClearErrorsAndExitCodeOne) {
  TempFolder folder;
  folder.Write("text.dem", "just some text");
  folder.Write("tv.dem", db::Source("cstrike", "de_nuke", "SourceTV Demo"));
  folder.Write("s.dem", db::Source("cstrike", "de_nuke", "x"));
  const std::pair<std::string, std::string> cases[] = {
      {"info " + folder.File("missing.dem"), "no such file"},
      {"info " + folder.File("text.dem"), "not a Half-Life or Source demo"},
      {"players " + folder.File("text.dem"), "not a Half-Life or Source demo"},
      {"fix " + folder.File("s.dem"), "choose at least one"},
      {"fix --scoreboard " + folder.File("tv.dem"), "cannot be fixed"},
      {"fix --condumps " + folder.File("s.dem"), "do not apply to Source demos"},
      {"fix --bogus " + folder.File("s.dem"), "unknown option"},
      {"fix --scoreboard " + folder.File("NoExt"), "not a .dem file"},
      {"dance", "unknown command"},
      {"", "usage"},
  };
  for (const auto& [arguments, message] : cases) {
    const CliRun run = Cli(arguments);
    EXPECT_EQ(run.status, 1) << arguments;
    // Only a key phrase is matched, so wording around it may change.
    EXPECT_NE(run.out.find(message), std::string::npos) << arguments << ": " << run.out;
  }
  EXPECT_EQ(Cli("--help").status, 0);
  // Writes to /dev/full fail, so info must notice the failed output and exit 1. Standard error is
  // discarded.
  EXPECT_EQ(Cli("info " + folder.File("s.dem") + " 2>/dev/null >/dev/full").status, 1)
      << "output that cannot be written";
}

}  // namespace
