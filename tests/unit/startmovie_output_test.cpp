// Recordings sorted into _TAV_Startmovie\{demo}\Part{n}, and the config options.
#include <filesystem>

#include "core/path.h"
#include "fakes/controller_fixture.h"

namespace {

// Each test starts with logging on, a fresh game folder set as the playback's picture folder, and
// match1.dem as the demo, so moved files land under game/_TAV_Startmovie/match1.dem/Part<n>.
struct Recordings : ControllerFixture {
  std::string game;  // the picture folder of the playback
  Recordings() {
    Settings("[Debug]\r\nWriteLog=1\r\n");
    Start();
    std::filesystem::create_directory(program.File("game"));
    game = program.File("game") + path::kSeparator;
    controller->Playback().Launch().Folders.PictureFolder = game;
    controller->Model().demo.FileName = "match1.dem";
  }
  void Record(const std::vector<std::string>& files) {
    // Each file's content is its own name, so a file that was not moved can be told from an old
    // one by reading it.
    for (const auto& f : files) program.Write("game/" + f, f);
  }
  bool InPart(int part, const std::string& file, const std::string& demo = "match1.dem") {
    return program.Exists("game/_TAV_Startmovie/" + demo + "/Part" + std::to_string(part) + "/" + file);
  }
};

// Only the recording's own names move, with case ignored: tav_reeltender followed by digits and
// .tga, or tav_reeltender.wav. The .avi, a name with an extra leading letter and a shorter prefix
// all stay. The fake clock records one 1000 ms wait.
TEST_F(Recordings, SourceMovesPicturesAndSoundOfTheRecordingOnly) {
  controller->Model().demo.engine = Engine::Source;
  Record({"TAV_REELTENDER0001.TGA", "tav_reeltender0002.tga", "tav_reeltender.wav",
          "tav_reeltender.avi", "xtav_reeltender0001.tga", "tav_reel.tga"});
  controller->OrganizeStartmovieOutput();
  EXPECT_TRUE(InPart(1, "TAV_REELTENDER0001.TGA"));
  EXPECT_TRUE(InPart(1, "tav_reeltender0002.tga"));
  EXPECT_TRUE(InPart(1, "tav_reeltender.wav"));
  for (const char* stays : {"tav_reeltender.avi", "xtav_reeltender0001.tga", "tav_reel.tga"}) {
    EXPECT_TRUE(program.Exists(std::string("game/") + stays)) << stays;
  }
  EXPECT_EQ(clock.sleptMilliseconds, 1000);
  EXPECT_TRUE(LogHas("- Aktion: Bitmaps verschieben\n"));
  EXPECT_TRUE(LogHas("    Taste F9-F11 losgelassen\n    HL2 = " + game + "*.*\n"));
  EXPECT_TRUE(LogHas("    Bitmaps verschieben beendet\n\n"));
}

// Half-Life moves only .bmp files. Each call takes a new part number even when nothing was
// recorded or the demo name changed: match1.dem gets Part1 and Part2, other.dem gets Part3, and 4
// is next.
TEST_F(Recordings, HalfLifeMovesOnlyBitmapsAndPartsCountOn) {
  controller->Model().demo.engine = Engine::HalfLife;
  Record({"tav_reeltender0001.bmp", "tav_reeltender0001.wav"});
  controller->OrganizeStartmovieOutput();
  EXPECT_TRUE(InPart(1, "tav_reeltender0001.bmp"));
  EXPECT_TRUE(program.Exists("game/tav_reeltender0001.wav"));
  EXPECT_TRUE(LogHas("    HL1 = " + game + "*.bmp\n"));

  controller->OrganizeStartmovieOutput();  // nothing recorded: an empty part
  EXPECT_TRUE(std::filesystem::is_directory(program.File("game/_TAV_Startmovie/match1.dem/Part2")));

  controller->Model().demo.FileName = "other.dem";
  Record({"tav_reeltender0009.bmp"});
  controller->OrganizeStartmovieOutput();
  EXPECT_TRUE(InPart(3, "tav_reeltender0009.bmp", "other.dem"));
  EXPECT_EQ(controller->StartmoviePart(), 4);
}

// A file already in the part keeps its contents, and its source stays in the game folder while the
// other file still moves; the log names both paths.
TEST_F(Recordings, ExistingFilesAreNotOverwritten) {
  controller->Model().demo.engine = Engine::HalfLife;
  std::filesystem::create_directories(program.File("game/_TAV_Startmovie/match1.dem/Part1"));
  program.Write("game/_TAV_Startmovie/match1.dem/Part1/tav_reeltender0001.bmp", "old");
  Record({"tav_reeltender0001.bmp", "tav_reeltender0002.bmp"});
  controller->OrganizeStartmovieOutput();
  EXPECT_EQ(program.Read("game/_TAV_Startmovie/match1.dem/Part1/tav_reeltender0001.bmp"), "old");
  EXPECT_TRUE(program.Exists("game/tav_reeltender0001.bmp"));
  EXPECT_TRUE(InPart(1, "tav_reeltender0002.bmp"));
  EXPECT_TRUE(LogHas("    Datei konnte nicht verschoben werden = " + game +
                     "tav_reeltender0001.bmp -> " + game + "_TAV_Startmovie" +
                     path::kSeparator + "match1.dem" + path::kSeparator + "Part1" +
                     path::kSeparator + "tav_reeltender0001.bmp\n"));
}

// With the game folder missing, the log names the _TAV_Startmovie folder that was looked for, and
// the part number stays at 1.
TEST_F(Recordings, MissingGameFolderMovesNothingAndKeepsThePart) {
  controller->Playback().Launch().Folders.PictureFolder = program.File("gone") + path::kSeparator;
  controller->OrganizeStartmovieOutput();
  EXPECT_TRUE(LogHas("    Verzeichnis fehlt = " + program.File("gone") + path::kSeparator +
                     "_TAV_Startmovie" + path::kSeparator + "\n"));
  EXPECT_EQ(controller->StartmoviePart(), 1);
}

// Result 5 leads to the cancel lines and 10 to the saved ones. The second call logs the custom
// config values from the ini written just before it, without a new Start.
TEST_F(Recordings, ConfigOptionsResultsAreLogged) {
  view.configOptionsResult = 5;
  controller->EditConfigOptions();
  EXPECT_TRUE(LogHas("- Aktion: Config Options bearbeiten\n"));
  EXPECT_TRUE(LogHas("    Dialog abgebrochen!\n\n"));

  Settings("[Debug]\r\nWriteLog=1\r\n[Custom Config]\r\nLoadCustomConfig=1\r\nCustomConfig=c:\\my.cfg\r\n");
  view.configOptionsResult = 10;
  controller->EditConfigOptions();
  EXPECT_TRUE(LogHas("    Config Options gespeichert\n    ExecuteCustomConfig = 1\n"
                     "    ExecuteCustomConfig = c:\\my.cfg\n    Config Options bearbeiten beendet\n\n"));
}

}  // namespace
