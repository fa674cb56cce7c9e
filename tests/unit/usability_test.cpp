/*
 * Checks when the controller marks the Steam and demo fields usable (light blue) or not (light
 * red), and when it enables Play and Fix Demo. The fixture lays out a program folder with an
 * old-layout account folder, a lower-case steam.exe and a demo file starting with HLDEMO. It also
 * points the program's own registry key at that demo. Each test then fills Valve's Steam key
 * through UseSteam, may overwrite the demo keys, calls Start and reads what the fake view was
 * shown.
 */
#include <filesystem>

#include "core/path.h"
#include "games/steam_install.h"

#include "fakes/controller_fixture.h"

namespace {

struct Usability : ControllerFixture {
  Usability() {
    // An old-layout account folder holds its games' folders.
    std::filesystem::create_directories(program.File("steam/steamapps/player1/half-life"));
    program.Write("steam/steam.exe", "");  // lower case: the host's file names are case-sensitive
    program.Write("match1.dem", "HLDEMO");
    registry.strings[{platform::Hive::CurrentUser, kOwnRegistryKey}] = {
        {"DEMOFILE", "match1.dem"}, {"DEMODIR", program.File("match1.dem")}};
  }
  // Spells the paths in a different case from the files on disk (STEAM.EXE, SteamApps), so a
  // usable result needs a case-insensitive match. With account "player1" the mod path is
  // <program>/steam/SteamApps/player1/half-life, the folder the fixture made.
  void UseSteam(const std::string& account, const std::string& language) {
    const std::string steam = program.File("steam") + path::kSeparator;
    registry.strings[{platform::Hive::CurrentUser, kValveSteamKey}] = {
        {"SteamExe", steam + "STEAM.EXE"},
        {"ModInstallPath", steam + "SteamApps" + path::kSeparator + account + path::kSeparator +
                               "half-life"},
        {"Language", language}};
  }
};

TEST_F(Usability, SteamAndDemoUsableEnablePlayAndFix) {
  UseSteam("player1", "english");
  Start();
  EXPECT_EQ(view.shown.steamColour, FieldColour::LightBlue);
  EXPECT_EQ(view.shown.demoColour, FieldColour::LightBlue);
  EXPECT_TRUE(view.shown.playEnabled);
  EXPECT_TRUE(view.shown.fixDemoEnabled);
  EXPECT_EQ(controller->Model().steam.SteamExe, program.File("steam/steam.exe"))
      << "lower-cased in place";
}

// Each case breaks one piece of the working setup from the first test: a two-letter language, an
// account with no folder, an empty account, or a demo name with no file behind it.
TEST_F(Usability, EachMissingPieceKeepsPlayDisabled) {
  struct Case {
    const char* name;
    std::string account;
    std::string language;
    std::string demoFile;
  };
  const Case cases[] = {
      {"short language", "player1", "en", "match1.dem"},
      {"unknown account", "player2", "english", "match1.dem"},
      {"empty account", "", "english", "match1.dem"},
      {"demo missing", "player1", "english", "gone.dem"},
  };
  for (const Case& c : cases) {
    // A fresh view for each case, so values shown by an earlier Start cannot satisfy this case's
    // checks.
    view = FakeView();
    UseSteam(c.account, c.language);
    registry.strings[{platform::Hive::CurrentUser, kOwnRegistryKey}] = {
        {"DEMOFILE", c.demoFile}, {"DEMODIR", program.File(c.demoFile)}};
    Start();
    EXPECT_FALSE(view.shown.playEnabled) << c.name;
    // Only the missing demo leaves Steam itself usable; the three Steam faults turn its field red,
    // while Play stays off in all four.
    EXPECT_EQ(view.shown.steamColour,
              c.demoFile == "gone.dem" ? FieldColour::LightBlue : FieldColour::LightRed)
        << c.name;
  }
}

// The file exists and the Steam setup works, so only the missing .dem ending can make the demo red
// and keep Play off.
TEST_F(Usability, DemoNotEndingInDemIsRed) {
  program.Write("match1.txt", "");
  registry.strings[{platform::Hive::CurrentUser, kOwnRegistryKey}] = {
      {"DEMOFILE", "match1.txt"}, {"DEMODIR", program.File("match1.txt")}};
  UseSteam("player1", "english");
  Start();
  EXPECT_EQ(view.shown.demoColour, FieldColour::LightRed);
  EXPECT_FALSE(view.shown.playEnabled);
}

}  // namespace
