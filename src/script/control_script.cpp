/*
 * Builds the console script a game runs to play a demo by joining fixed text blocks in the order
 * the game reads them: aliases for waits, score, pause, slow motion, analyze mode, speed and
 * seeking, then the recording aliases, key bindings, hide switches, console help, starting speed,
 * optional custom config and the play line. The engine chooses between Half-Life and Source
 * versions of several blocks, and brace placeholders are filled by Fill before a block is joined.
 * Blocks use bare LF, and WithWindowsLineEnds turns every line into CR LF once at the end. A
 * playback from a moment then appends MomentTail's lines, which are converted the same way.
 */
#include "script/control_script.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "core/text.h"
#include "demo/demo_timing.h"

namespace {

// The script's fixed blocks, each exactly as the games read it.
constexpr std::string_view kHeader = R"(// TAV Reeltender Config

)";

// Each waN alias doubles the one below, so wa128 expands to 128 waits and wa192 to 192.
// demo_pause1 stops the demo and rebinds demo_pause to demo_pause0. demo_pause0 calls
// demo_framesave, which each speed alias points at itself, so unpausing returns to the last chosen
// speed. Releasing +demo_slowmo does the same. The analyze aliases form a cycle of four: normals,
// then wireframe, then both, then off, then normals again.
constexpr std::string_view kWaitScorePauseSlowmoAnalyze = R"(// Wait definitions
alias wa2                 "wait;wait"
alias wa4                 "wa2;wa2"
alias wa8                 "wa4;wa4"
alias wa16                "wa8;wa8"
alias wa32                "wa16;wa16"
alias wa64                "wa32;wa32"
alias wa128               "wa64;wa64"
alias wa192               "wa128;wa64"
alias wa256               "wa128;wa128"

// Scoreboard
alias demo_score1         "+showscores;alias demo_score demo_score0;alias demo_pause demo_pause1"
alias demo_score0         "-showscores;alias demo_score demo_score1;alias demo_pause demo_pause1"
alias demo_score          "demo_score1"

// Pause toggle
alias demo_pause1         "host_framerate 0.000001;alias demo_pause demo_pause0"
alias demo_pause0         "demo_framesave         ;alias demo_pause demo_pause1"
alias demo_pause          "demo_pause1"

// Slow motion
alias +demo_slowmo        "host_framerate 0.002000;alias demo_pause demo_pause1"
alias -demo_slowmo        "demo_framesave"

// Analyze mode toggle
alias toggleanalyze       "analyzematnormals"
alias analyzematnormals   "sv_cheats 1;mat_normals 1;mat_wireframe 0;r_drawviewmodel 0;alias toggleanalyze analyzematwireframe"
alias analyzematwireframe "sv_cheats 1;mat_normals 0;mat_wireframe 1;r_drawviewmodel 0;alias toggleanalyze analyzeboth"
alias analyzeboth         "sv_cheats 1;mat_normals 1;mat_wireframe 1;r_drawviewmodel 0;alias toggleanalyze analyzeoff"
alias analyzeoff          "sv_cheats 1;mat_normals 0;mat_wireframe 0;r_drawviewmodel 1;alias toggleanalyze analyzematnormals"

)";

// Each rung sets a framerate, points demo_frame_up and demo_frame_down at its neighbours, points
// demo_framesave at itself and resets demo_pause to pause. The ends point at themselves:
// demo_frame1's up is demo_frame1 and demo_frame1000's down is demo_frame1000, so repeated presses
// past either end change nothing.
constexpr std::string_view kSpeedLadder = R"(// Demo speed aliases
alias demo_frame1        "host_framerate 0.640000;alias demo_frame_up demo_frame1  ;alias demo_frame_down demo_frame3   ;alias demo_framesave demo_frame1   ;alias demo_pause demo_pause1"
alias demo_frame3        "host_framerate 0.320000;alias demo_frame_up demo_frame1  ;alias demo_frame_down demo_frame6   ;alias demo_framesave demo_frame3   ;alias demo_pause demo_pause1"
alias demo_frame6        "host_framerate 0.160000;alias demo_frame_up demo_frame3  ;alias demo_frame_down demo_frame12  ;alias demo_framesave demo_frame6   ;alias demo_pause demo_pause1"
alias demo_frame12       "host_framerate 0.080000;alias demo_frame_up demo_frame6  ;alias demo_frame_down demo_frame25  ;alias demo_framesave demo_frame12  ;alias demo_pause demo_pause1"
alias demo_frame25       "host_framerate 0.040000;alias demo_frame_up demo_frame12 ;alias demo_frame_down demo_frame50  ;alias demo_framesave demo_frame25  ;alias demo_pause demo_pause1"
alias demo_frame50       "host_framerate 0.020000;alias demo_frame_up demo_frame25 ;alias demo_frame_down demo_frame67  ;alias demo_framesave demo_frame50  ;alias demo_pause demo_pause1"
alias demo_frame67       "host_framerate 0.015000;alias demo_frame_up demo_frame50 ;alias demo_frame_down demo_frame75  ;alias demo_framesave demo_frame67  ;alias demo_pause demo_pause1"
alias demo_frame75       "host_framerate 0.013333;alias demo_frame_up demo_frame67 ;alias demo_frame_down demo_frame83  ;alias demo_framesave demo_frame75  ;alias demo_pause demo_pause1"
alias demo_frame83       "host_framerate 0.012000;alias demo_frame_up demo_frame75 ;alias demo_frame_down demo_default  ;alias demo_framesave demo_frame83  ;alias demo_pause demo_pause1"
alias demo_default       "host_framerate 0.000000;alias demo_frame_up demo_frame83 ;alias demo_frame_down demo_frame125 ;alias demo_framesave demo_default  ;alias demo_pause demo_pause1"
alias demo_frame125      "host_framerate 0.008000;alias demo_frame_up demo_default ;alias demo_frame_down demo_frame150 ;alias demo_framesave demo_frame125 ;alias demo_pause demo_pause1"
alias demo_frame150      "host_framerate 0.006666;alias demo_frame_up demo_frame125;alias demo_frame_down demo_frame175 ;alias demo_framesave demo_frame150 ;alias demo_pause demo_pause1"
alias demo_frame175      "host_framerate 0.005715;alias demo_frame_up demo_frame150;alias demo_frame_down demo_frame200 ;alias demo_framesave demo_frame175 ;alias demo_pause demo_pause1"
alias demo_frame200      "host_framerate 0.005000;alias demo_frame_up demo_frame175;alias demo_frame_down demo_frame250 ;alias demo_framesave demo_frame200 ;alias demo_pause demo_pause1"
alias demo_frame250      "host_framerate 0.004000;alias demo_frame_up demo_frame200;alias demo_frame_down demo_frame300 ;alias demo_framesave demo_frame250 ;alias demo_pause demo_pause1"
alias demo_frame300      "host_framerate 0.003333;alias demo_frame_up demo_frame250;alias demo_frame_down demo_frame400 ;alias demo_framesave demo_frame300 ;alias demo_pause demo_pause1"
alias demo_frame400      "host_framerate 0.002500;alias demo_frame_up demo_frame300;alias demo_frame_down demo_frame800 ;alias demo_framesave demo_frame400 ;alias demo_pause demo_pause1"
alias demo_frame800      "host_framerate 0.001250;alias demo_frame_up demo_frame400;alias demo_frame_down demo_frame1000;alias demo_framesave demo_frame800 ;alias demo_pause demo_pause1"
alias demo_frame1000     "host_framerate 0.001000;alias demo_frame_up demo_frame800;alias demo_frame_down demo_frame1000;alias demo_framesave demo_frame1000;alias demo_pause demo_pause1"

)";

// A press pauses the demo and starts the jump, and the release stops the jump and resumes, so
// seeking lasts only while the key is held.
constexpr std::string_view kSeeking = R"(// Forward
alias +demo_forw          "dem_pause 1;dem_jump 10"
alias -demo_forw          "dem_jump 0;dem_pause 0"

// Backward
alias +demo_backw         "dem_pause 1;dem_jump -10"
alias -demo_backw         "dem_jump 0;dem_pause 0"

)";

constexpr std::string_view kStartmovieHeading = R"(// Startmovie preferences
)";

// The {fps_…} placeholders are filled by RecordRates from the Half-Life rates in the inputs.
constexpr std::string_view kRecordAliasesHalfLife = R"(alias "+recdemo_normal"   "startmovie tav_reeltender {fps_normal}"
alias "-recdemo_normal"   "endmovie"
alias "+recdemo_slow"     "startmovie tav_reeltender {fps_slow}"
alias "-recdemo_slow"     "endmovie"
alias "+recdemo_veryslow" "startmovie tav_reeltender {fps_veryslow}"
alias "-recdemo_veryslow" "endmovie"

)";

// A held key records pictures: the + alias starts the movie and the − alias ends it on release.
constexpr std::string_view kRecordAliasesSourcePictures = R"(alias "+recdemo_normal"   "startmovie tav_reeltender raw"
alias "-recdemo_normal"   "endmovie"

)";

// A video recording toggles instead of being held: each call of recdemo_normal flips between the
// start and end aliases.
constexpr std::string_view kRecordAliasesSourceVideo = R"(alias "recdemo_normal"   "recdemo_normal1"
alias "recdemo_normal1"  "startmovie tav_reeltender avi;alias recdemo_normal recdemo_normal2"
alias "recdemo_normal2"  "endmovie;alias recdemo_normal recdemo_normal1"

)";

// Only the shared first bindings are here. F3 and F4 come next and depend on the engine: Half-Life
// seeks with them, while Source binds only F4, to the analyze toggle.
constexpr std::string_view kBindingsStart = R"(// Key bindings
bind "ESCAPE" "cancelselect"
bind "\"      "toggleconsole"
bind "`"      "toggleconsole"
bind "~"      "toggleconsole"
bind "F1"     "+commandmenu"
bind "F2"     "snapshot"
)";

constexpr std::string_view kBindingsSeekHalfLife = R"(bind "F3"     "+demo_backw"
bind "F4"     "+demo_forw"
)";

constexpr std::string_view kBindingAnalyzeSource = R"(bind "F4"     "toggleanalyze"
)";

constexpr std::string_view kBindingsSpeed = R"(bind "F5"     "+demo_slowmo"
bind "F6"     "demo_frame_down"
bind "F7"     "demo_default"
bind "F8"     "demo_frame_up"
)";

constexpr std::string_view kRecordKeysHalfLife = R"(bind "F9"     "+recdemo_normal"
bind "F10"    "+recdemo_slow"
bind "F11"    "+recdemo_veryslow"

)";

constexpr std::string_view kRecordKeySourcePictures = R"(bind "F9"     "+recdemo_normal"
)";

constexpr std::string_view kRecordKeySourceVideo = R"(bind "F9"     "recdemo_normal"
)";

// These are used when the startmovie dialog is off and nothing is launched, so the record keys
// only give a click.
constexpr std::string_view kRecordKeysClick = R"(bind "F9"     "play buttons/button11.wav"
bind "F10"    "play buttons/button11.wav"
bind "F11"    "play buttons/button11.wav"
)";

// These are used when the startmovie dialog is off and LaunchFraps is set: the record keys are
// cleared.
constexpr std::string_view kRecordKeysEmpty = R"(bind "F9"     ""
bind "F10"    ""
bind "F11"    ""
)";

constexpr std::string_view kBindingsRestAndSettings = R"(bind "F12"    "exit"
bind "PAUSE"  "demo_pause"

// Mouse bindings
bind "MWHEELUP"   "demo_frame_up"
bind "MWHEELDOWN" "demo_frame_down"
bind "MOUSE1"     "+attack"
bind "MOUSE2"     "demo_score"
bind "MOUSE3"     "demo_default"
bind "MOUSE4"     "+demo_forw"
bind "MOUSE5"     "+demo_backw"

// HLTV bindings for WSAD user
bind "SPACE" "+jump"
bind "CTRL"  "+jump"
bind "SHIFT" "+duck"
bind "w"     "+forward"
bind "s"     "+back"
bind "a"     "+moveleft"
bind "d"     "+moveright"
bind "z"     "+moveup"
bind "x"     "+movedown"
bind "q"     "+left"
bind "e"     "+right"

// HLTV bindings for arrow-key user
bind "UPARROW"    "+forward"
bind "DOWNARROW"  "+back"
bind "LEFTARROW"  "+moveleft"
bind "RIGHTARROW" "+moveright"
bind "PGUP"       "+moveup"
bind "PGDN"       "+movedown"
bind "DEL"        "+left"
bind "END"        "+right"

// Settings
cl_righthand        "1"
cl_minmodels        "0"
cl_dynamiccrosshair "0"

gamma               "3"
brightness          "3"

)";

// {version} is filled from the inputs' Version.
constexpr std::string_view kEchoStart = R"(// Console echos
clear
toggleconsole
echo "TAV REELTENDER V{version} LOADED                        "
echo "==========================                        "
echo "'KEY'   = 'FUNCTION'                              "
echo "==========================                        "
echo "     ^  = console                                 "
)";

constexpr std::string_view kEchoF1HalfLife = R"(echo "    F1  = +commandmenu  'only HL1 mods'           "
)";

constexpr std::string_view kEchoF2 = R"(echo "    F2  = screenshot    'in mod-directory'        "
)";

constexpr std::string_view kEchoSeekHalfLife = R"(echo "    F3  = demo backward '10sec back'              "
echo "    F4  = demo forward  '10sec forward'           "
)";

constexpr std::string_view kEchoAnalyzeSource = R"(echo "    F4  = toggle analyze mode                     "
)";

constexpr std::string_view kEchoSpeed = R"(echo "   +F5  = demospeed     'slow motion'             "
echo "    F6  = demospeed     'slow down'               "
echo "    F7  = demospeed     'normal speed'            "
echo "    F8  = demospeed     'speed up'                "
)";

// Filled by RecordRates, like the recording aliases, so the help shows the same rates the keys
// record at.
constexpr std::string_view kEchoRecordHalfLife = R"(echo "    F9  = recordspeed:  '{fps_normal} FPS normal'           "
echo "   F10  = recordspeed:  '{fps_slow} FPS slow'             "
echo "   F11  = recordspeed:  '{fps_veryslow} FPS very slow'        "
)";

constexpr std::string_view kEchoRecordSource = R"(echo "    F9  = recordspeed:  'FPS normal'              "
)";

constexpr std::string_view kEchoMouseStart = R"(echo " PAUSE  = toggle pause  'on/off'                  "
echo "==========================                        "
echo "'MOUSE KEY'='FUNCTION'                            "
echo "==========================                        "
echo "MOUSE1  = next player      'only HLTV-demos'      "
echo "MOUSE2  = showscores       'show scoreboard'      "
echo "MOUSE3  = demospeed        'normal speed'         "
)";

constexpr std::string_view kEchoMouseSeekHalfLife = R"(echo "MOUSE4  = demo forward     '10sec forward'        "
echo "MOUSE5  = demo backward    '10sec back'           "
)";

constexpr std::string_view kEchoWheel = R"(echo "MWHEELUP   = demospeed     'speed up'             "
echo "MWHEELDOWN = demospeed     'slow down'            "
echo "==========================                        "
echo "                                                  "
)";

constexpr std::string_view kEchoRemoteSource = R"(echo "SHIFT+F2 = toggle demo-remotecontrol              "
)";

constexpr std::string_view kEchoEnd = R"(echo "   F12   = exit                                   "
echo "                                                  "

)";

constexpr std::string_view kSpeedHeading = R"(// Demo speed
)";

constexpr std::string_view kExecCustomConfig = R"(// Execute custom config
exec TAV_CustomConfig.cfg

)";

constexpr std::string_view kMomentHalfLife = R"(
// Start at {time}: held while it loads, then one seek from the start
dem_pause 1
wa256
wa256
dem_jump {seconds}
wait
dem_jump 0
dem_pause 0
)";

// Source only gets a comment line here, because the jump is made by the actions file that
// SourceSkipActions writes.
constexpr std::string_view kMomentSource = R"(
// Start at {time}: the demo's playback actions skip to tick {tick}
)";

// What each hide switch writes, shown and hidden, for either engine.
struct HideGroup {
  // Selects which PlaybackOptions flag governs the group; when it is true, the hidden text is
  // written.
  bool PlaybackOptions::*hidden;
  std::string_view halfLifeShown, halfLifeHidden, sourceShown, sourceHidden;
};

// The output keeps this order, one group after another, and each group contributes exactly one of
// its four texts.
constexpr std::array<HideGroup, 6> kHideGroups = {{
    {&PlaybackOptions::RemoveNetgraph,
     "net_graph \"3\"\nnet_graphpos \"1\"\nnet_graphwidth \"100\"\ngraphheight \"110\"\n",
     "net_graph \"0\"\n", "net_graph \"3\"\n", "net_graph \"0\"\n"},
    {&PlaybackOptions::RemoveRadar, "drawradar\n", "hideradar\n", "drawradar\n", "hideradar\n"},
    {&PlaybackOptions::RemoveHuds, "hud_draw \"1\"\n", "hud_draw \"0\"\n",
     "cl_drawhud \"1\"\nhidehud \"0\"\n", "cl_drawhud \"0\"\nhidehud \"1\"\n"},
    {&PlaybackOptions::RemoveChatMessages, "hud_saytext \"1\"\n", "hud_saytext \"0\"\n",
     "cl_showtextmsg \"1\"\nhud_saytext_time \"12\"\n",
     "cl_showtextmsg \"0\"\nhud_saytext_time \"0\"\n"},
    {&PlaybackOptions::RemoveFps, "cl_showfps \"1\"\n", "cl_showfps \"0\"\n",
     "cl_showfps \"1\"\n", "cl_showfps \"0\"\n"},
    {&PlaybackOptions::RemoveVoice,
     "voice_modenable \"1\"\nvoice_enable \"1\"\nvoice_scale \"1\"\n",
     "voice_modenable \"0\"\nvoice_enable \"0\"\n", "voice_enable \"1\"\n",
     "voice_enable \"0\"\n"},
}};

// Replaces every occurrence of key, searching again from the start after each replacement.
std::string Fill(std::string_view block, std::string_view key, const std::string& value) {
  std::string out(block);
  for (size_t at; (at = out.find(key)) != std::string::npos;) out.replace(at, key.size(), value);
  return out;
}

std::string RecordRates(std::string_view block, const ControlScriptInputs& in) {
  return Fill(Fill(Fill(block, "{fps_normal}", in.FpsNormal), "{fps_slow}", in.FpsSlow),
              "{fps_veryslow}", in.FpsVerySlow);
}

// For each group, the engine chooses the pair of texts and the option chooses shown or hidden. A
// blank line closes the section.
std::string HideSwitches(const ControlScriptInputs& in, bool halfLife) {
  std::string out;
  for (const HideGroup& g : kHideGroups) {
    const bool hidden = in.Options.*g.hidden;
    out += halfLife ? (hidden ? g.halfLifeHidden : g.halfLifeShown)
                    : (hidden ? g.sourceHidden : g.sourceShown);
  }
  return out + "\n";
}

// Expects bare LF input and puts a CR before each LF. The reserve is only an estimate of about one
// line end per 16 characters.
std::string WithWindowsLineEnds(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace

// The text is trimmed first, so " 2 " gives (2 + 1) * 5 = "15".
std::string StartmovieFps(const std::string& indexText) {
  return std::to_string((text::StrToInt(text::Trim(indexText)) + 1) * 5);
}

// For Half-Life, only the exact text "playdemo" is kept; any other choice, including an empty one,
// gives "viewdemo".
std::string PlayCommandFor(Engine engine, const std::string& halfLifeChoice) {
  if (engine == Engine::HalfLife) return halfLifeChoice == "playdemo" ? "playdemo" : "viewdemo";
  if (engine == Engine::Source) return "playdemo";
  return "";
}

std::string ComposeControlScript(const ControlScriptInputs& in) {
  const bool halfLife = in.engine == Engine::HalfLife;
  const bool source = in.engine == Engine::Source;
  // The record key bindings and the record lines of the console help appear only when this is set.
  const bool startmovie = in.Options.ShowStartmovieDialog;
  std::string s;

  s += kHeader;
  s += kWaitScorePauseSlowmoAnalyze;
  s += kSpeedLadder;
  s += kSeeking;

  s += kStartmovieHeading;
  if (halfLife) s += RecordRates(kRecordAliasesHalfLife, in);
  // For Source, SourcePictures chooses between held picture recording and the toggled video
  // aliases.
  if (source) s += in.SourcePictures ? kRecordAliasesSourcePictures : kRecordAliasesSourceVideo;

  s += kBindingsStart;
  if (halfLife) s += kBindingsSeekHalfLife;
  if (source) s += kBindingAnalyzeSource;
  s += kBindingsSpeed;
  if (startmovie) {
    if (halfLife) s += kRecordKeysHalfLife;
    if (source) s += in.SourcePictures ? kRecordKeySourcePictures : kRecordKeySourceVideo;
  } else {
    s += in.Options.LaunchFraps ? kRecordKeysEmpty : kRecordKeysClick;
  }
  s += kBindingsRestAndSettings;
  // Half-Life's hide switches go right after the fixed settings. A custom config executed later in
  // the script can therefore override them.
  if (halfLife) s += HideSwitches(in, true);

  s += Fill(kEchoStart, "{version}", in.Version);
  if (halfLife) s += kEchoF1HalfLife;
  s += kEchoF2;
  // Any engine other than Half-Life gets the analyze line here, because this choice is made on
  // halfLife alone.
  s += halfLife ? kEchoSeekHalfLife : kEchoAnalyzeSource;
  s += kEchoSpeed;
  if (startmovie && halfLife) s += RecordRates(kEchoRecordHalfLife, in);
  if (startmovie && source) s += kEchoRecordSource;
  s += kEchoMouseStart;
  if (halfLife) s += kEchoMouseSeekHalfLife;
  s += kEchoWheel;
  if (source) s += kEchoRemoteSource;
  s += kEchoEnd;

  s += kSpeedHeading;
  // Any index outside kDemoSpeeds uses kDefaultSpeed. For example, -1 (nothing selected) plays at
  // the default speed.
  const bool selected = in.SpeedIndex >= 0 && in.SpeedIndex < static_cast<int>(kDemoSpeeds.size());
  s += kDemoSpeeds[static_cast<size_t>(selected ? in.SpeedIndex : kDefaultSpeed)].startAlias;
  s += "\n\n";

  if (in.ExecCustomConfig) s += kExecCustomConfig;
  // Source's hide switches follow the custom config and a 32-wait pause, so on Source they take
  // precedence over it.
  if (source) s += "wa32\nsv_cheats \"1\"\n" + HideSwitches(in, false);

  s += "// Play demo\n";
  // A Half-Life playback waits 128 frames before the play line.
  if (halfLife) s += "wa128\n";
  s += in.PlayCommand + " \"" + in.DemoName + "\"\n\nhideconsole\n";
  // The tail is appended after the conversion, because MomentTail already returns CR LF text.
  if (in.start) return WithWindowsLineEnds(s) + MomentTail(in.engine, *in.start);
  return WithWindowsLineEnds(s);
}

std::string MomentTail(Engine engine, const MomentStart& start) {
  // Whole tenths: the console reads a plain decimal number.
  char seconds[32];
  // The value is rounded down to whole tenths and then formatted with one decimal: 83.47 gives
  // floor(834.7) / 10 = 83.4, written as "83.4".
  std::snprintf(seconds, sizeof seconds, "%.1f", std::floor(start.seconds * 10) / 10);
  // The displayed time uses whole seconds, rounded down, while the jump keeps tenths.
  const std::string time = Duration(std::floor(start.seconds));
  if (engine == Engine::HalfLife) {
    return WithWindowsLineEnds(Fill(Fill(kMomentHalfLife, "{time}", time), "{seconds}", seconds));
  }
  if (engine == Engine::Source) {
    return WithWindowsLineEnds(Fill(Fill(kMomentSource, "{time}", time), "{tick}", std::to_string(start.tick)));
  }
  // Any other engine adds nothing after the play line.
  return "";
}
