// Play from a moment: the lead and its clamping, the script's tail for each
// engine, the Source demo's playback actions beside a staged copy (the
// user's own left alone), and everything put back, also after a kill.
#include <cstring>

#include "core/text.h"
#include "demo/demo_moment.h"
#include "fakes/recovery_machine.h"

namespace {

using namespace recovery_machine;

std::string Expected(const std::string& name) {
  return TempFolder::ReadFile(std::string(REELTENDER_EXPECTED_DIR) + "/" + name);
}

// A Source demo of 100 s and 6,600 ticks: 66 ticks a second.
std::string SourceDemoOf66Ticks() {
  std::string bytes = db::Source("cstrike", "de_nuke", "me");
  const float seconds = 100;
  const int32_t ticks = 6600;
  std::memcpy(&bytes[1056], &seconds, 4);
  std::memcpy(&bytes[1060], &ticks, 4);
  return bytes;
}

TEST(MomentStart, TheLeadComesBeforeAndNeverBeforeTheStart) {
  struct Case {
    DemoMoment moment;
    double lead, rate;
    double seconds;
    int32_t tick;
  };
  const Case cases[] = {
      {{88.45, std::nullopt, false}, 5, 0, 83.45, 5563},  // Half-Life 1: seconds; the tick at Source's own rate
      {{3, std::nullopt, false}, 5, 0, 0, 0},             // near the start: the start
      {{60, std::nullopt, true}, 5, 0, 60, 4000},         // a round's start: no lead
      {{50, 3300, false}, 5, 66, 45, 2970},               // Source: from the event's tick
      {{50, 3300, true}, 5, 66, 50, 3300},
      {{1, 40, false}, 5, 66, 0, 0},
      {{100, std::nullopt, false}, 5, 66, 95, 6270},      // Source from the command line's seconds
      {{100, std::nullopt, false}, 0, 66, 100, 6600},
  };
  for (const Case& c : cases) {
    const MomentStart start = StartOf(c.moment, c.lead, c.rate);
    EXPECT_DOUBLE_EQ(start.seconds, c.seconds) << c.moment.seconds;
    EXPECT_EQ(start.tick, c.tick) << c.moment.seconds;
  }
}

TEST(MomentStart, TheLeadSettingIsSecondsFromNoneToTenMinutes) {
  const std::pair<const char*, double> cases[] = {{"", 5},    {"0", 0},      {"2.5", 2.5}, {"600", 600},
                                                  {"601", 5}, {"-1", 5},     {"abc", 5},   {"5x", 5},
                                                  {"nan", 5}, {"inf", 5},    {" 3", 5},    {"10", 10}};
  for (const auto& [setting, lead] : cases) EXPECT_DOUBLE_EQ(LeadSecondsFrom(setting), lead) << setting;
}

struct PlayFromMoment : ::testing::Test, RecoveryMachine {
  std::string sourceGame = account + "counter-strike source" + sep + "cstrike" + sep;

  // The script a playback left in the game's folder.
  std::string ScriptAfter(const std::function<void()>& play, const std::string& folder) {
    NewRun();
    Start();
    play();
    const std::string script = TempFolder::ReadFile(folder + "TAV_Reeltender.cfg");
    controller->OnCancel();
    return script;
  }
};

// Half-Life 1: the script is the one of a playback from the start, then
// the tail that holds the demo while it loads and seeks to the moment.
TEST_F(PlayFromMoment, AHalfLifeScriptEndsWithTheSeek) {
  const std::string before = Snapshot();
  const std::string demo = program.File("demos" + sep + "match1.dem");
  const std::string fromStart = ScriptAfter([&] { controller->PlayDemo(); }, game);
  ASSERT_FALSE(fromStart.empty());
  const std::string fromMoment =
      ScriptAfter([&] { controller->PlayDemoFrom(demo, {88.45, std::nullopt, false}); }, game);
  EXPECT_EQ(fromMoment, fromStart + Expected("hl_moment_tail.cfg"));
  EXPECT_EQ(Snapshot(), before);
}

// Only viewdemo's player seeks: a user who plays Half-Life 1 demos with
// playdemo gets viewdemo for a playback from a moment, and playdemo again after.
TEST_F(PlayFromMoment, AHalfLifeMomentPlaysWithViewdemo) {
  Settings("[Options]\r\nHLDemoCommand=playdemo\r\n");
  const std::string demo = program.File("demos" + sep + "match1.dem");
  const std::string fromMoment =
      ScriptAfter([&] { controller->PlayDemoFrom(demo, {88.45, std::nullopt, false}); }, game);
  EXPECT_NE(fromMoment.find("\r\nviewdemo \"TAV_Reeltender.dem\"\r\n"), std::string::npos);
  const std::string fromStart = ScriptAfter([&] { controller->PlayDemo(); }, game);
  EXPECT_NE(fromStart.find("\r\nplaydemo \"TAV_Reeltender.dem\"\r\n"), std::string::npos);
}

// Source: the demo is staged even from the game's folder, so that the
// user's own playback actions beside it are neither replaced nor run; the
// staged copy's actions skip to the tick, recorded in the journal first.
TEST_F(PlayFromMoment, ASourceDemoSkipsByItsOwnActionsFileBesideACopy) {
  program.Write("demos/nuke.dem", SourceDemoOf66Ticks());
  std::ofstream(sourceGame + "nuke.dem", std::ios::binary) << SourceDemoOf66Ticks();
  std::ofstream(sourceGame + "nuke.vdm", std::ios::binary) << "demoactions { the user's }";
  Remember("nuke.dem");
  const std::string before = Snapshot();
  const std::string fromStart = ScriptAfter([&] { controller->PlayDemo(); }, source);
  ASSERT_NE(fromStart.find("playdemo \"TAV_Reeltender.dem\""), std::string::npos);

  NewRun();
  Start();
  controller->PlayDemoFrom(sourceGame + "nuke.dem", {50, 3300, false});
  EXPECT_EQ(TempFolder::ReadFile(source + "TAV_Reeltender.cfg"), fromStart + Expected("hl2_moment_tail.cfg"));
  EXPECT_EQ(TempFolder::ReadFile(sourceGame + "TAV_Reeltender.vdm"), Expected("skip_to_2970.vdm"));
  EXPECT_EQ(TempFolder::ReadFile(sourceGame + "TAV_Reeltender.dem"), SourceDemoOf66Ticks());
  EXPECT_EQ(TempFolder::ReadFile(sourceGame + "nuke.vdm"), "demoactions { the user's }");
  EXPECT_NE(program.Read("Reeltender.journal").find("SkipActionsWritten=1"), std::string::npos);
  EXPECT_NE(view.shown.playTooltip.find("0:50 (tick 3300)"), std::string::npos) << view.shown.playTooltip;

  // Chosen again, the demo plays from its start: the actions are gone.
  controller->ChooseDemoFromLibrary(sourceGame + "nuke.dem");
  controller->PlayDemo();
  EXPECT_FALSE(fs::exists(sourceGame + "TAV_Reeltender.vdm"));
  controller->OnCancel();
  EXPECT_EQ(Snapshot(), before);
}

// "DEMO" /at SECONDS (or /tick N of a Source demo) on the command line:
// the demo and its moment are chosen, and Play starts there.
TEST_F(PlayFromMoment, TheCommandLinesMomentIsWherePlayStarts) {
  const std::string fromStart = ScriptAfter([&] { controller->PlayDemo(); }, game);
  NewRun();
  Start("\"" + program.File("demos" + sep + "match1.dem") + "\" /at 88.45");
  controller->OnFirstPaint();
  controller->PlayDemo();
  EXPECT_EQ(TempFolder::ReadFile(game + "TAV_Reeltender.cfg"), fromStart + Expected("hl_moment_tail.cfg"));
  controller->OnCancel();

  program.Write("demos/nuke.dem", SourceDemoOf66Ticks());
  NewRun();
  Start("\"" + program.File("demos" + sep + "nuke.dem") + "\" /tick 3300");
  controller->OnFirstPaint();
  controller->PlayDemo();
  EXPECT_EQ(TempFolder::ReadFile(account + "counter-strike source" + sep + "cstrike" + sep + "TAV_Reeltender.vdm"),
            Expected("skip_to_2970.vdm"));
  controller->OnCancel();
}

// A moment at the very start, or a lead reaching before it, plays as Play does.
TEST_F(PlayFromMoment, AMomentAtTheStartPlaysAsPlayDoes) {
  program.Write("demos/nuke.dem", SourceDemoOf66Ticks());
  Remember("nuke.dem");
  const std::string fromStart = ScriptAfter([&] { controller->PlayDemo(); }, source);
  const std::string early =
      ScriptAfter([&] { controller->PlayDemoFrom(program.File("demos" + sep + "nuke.dem"), {2, 132, false}); }, source);
  EXPECT_EQ(early, fromStart);
}

// Killed at every port call of a playback from a moment, and once after
// it: the next start takes the actions file and the copy away with the rest.
TEST(InterruptedPlay, FromAMomentEveryKillPointEndsAsBefore) {
  int completedAt = 0;
  for (int n = 1; completedAt == 0; ++n) {
    RecoveryMachine m;
    m.program.Write("demos/nuke.dem", SourceDemoOf66Ticks());
    m.Remember("nuke.dem");
    const std::string before = m.Snapshot();
    m.Start();
    KillCountdown() = n;
    try {
      m.controller->PlayDemoFrom(m.program.File("demos" + sep + "nuke.dem"), {50, 3300, false});
      completedAt = n;
    } catch (const Killed&) {
    }
    KillCountdown() = 0;
    if (completedAt == n) {
      ASSERT_TRUE(m.program.Exists("steam/steamapps/player1/counter-strike source/cstrike/TAV_Reeltender.vdm"));
    }
    m.NewRun();
    m.Start();
    m.controller->OnCancel();
    ASSERT_EQ(m.Snapshot(), before) << "killed at call " << n;
    ASSERT_FALSE(m.program.Exists("Reeltender.journal")) << n;
  }
  EXPECT_GT(completedAt, 20);
}

}  // namespace
