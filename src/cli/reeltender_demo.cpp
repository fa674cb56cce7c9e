// reeltender-demo: the demo readers and the fixer from the command line.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>

#include "platform/win32/platform_path.h"
#endif

#include "cli/demo_list.h"
#include "cli/demo_timeline.h"
#include "cli/map_picture.h"
#include "cli/terminal_text.h"
#include "core/file_system.h"
#include "core/path.h"
#include "core/text.h"
#include "demo/demo_fixer.h"
#include "demo/demo_header.h"
#include "demo/demo_players.h"
#include "demo/demo_timing.h"
#include "demo/player_scan.h"

namespace {

// Printed to stderr with status 1 when no command is given, and to stdout with status 0 when help
// is asked for.
constexpr const char* kUsage =
    "usage: reeltender-demo info FILE...\n"
    "       reeltender-demo players FILE\n"
    "       reeltender-demo list [--json] [--recursive] [--match \"WORDS\"] PATH...\n"
    "       reeltender-demo fix [--scoreboard] [--condumps] [--crosshair] FILE\n"
    "       reeltender-demo timeline [--json] FILE\n"
    "\n"
    "info     prints Game, Mod, Map, Size, Date, Time, Client, HLTV and the map\n"
    "         Picture the window would show, of each demo\n"
    "players  prints the player names of a demo, one a line (UTF-8), sorted as the\n"
    "         window lists them; for a Source demo a tab and the SteamID64 follow\n"
    "         where the demo gives one\n"
    "list     one row per demo of the files and folders given (their .dem files;\n"
    "         --recursive: of their sub-folders too): a table, or with --json one\n"
    "         JSON object a line; --match: only the demos that match every word\n"
    "         (file name, map, game, a player's name or SteamID64; map:, player:,\n"
    "         game: keep a word to that field), as the library's search box\n"
    "fix      writes a repaired copy beside the demo and prints its path:\n"
    "         --scoreboard turns +showscores into -showscores (both engines),\n"
    "         --condumps and --crosshair remove condump and adjust_crosshair\n"
    "         (Half-Life 1 demos only)\n"
    "timeline what happened, one line an event (time, round, what): kills, rounds,\n"
    "         chat, who joined, left or took another name, and the bookmarks beside the\n"
    "         demo; --json: one object a line, and a last one that says whether the\n"
    "         demo was read whole\n";

// The folder reeltender-demo runs from, where the window's pictures lie too.
std::string g_programFolder;

// Returns 1 so that callers can write return Fail(...) and pass the status on.
int Fail(const std::string& message) {
  std::fprintf(stderr, "reeltender-demo: %s\n", message.c_str());
  return 1;
}

// The header of a demo file, or an error message.
std::optional<DemoHeader> ReadDemo(const std::string& file, std::string& error) {
  // Checked first, so a missing file is told apart from one that exists but cannot be opened.
  if (!FileExists(file)) {
    error = file + ": no such file";
    return std::nullopt;
  }
  auto header = ReadDemoHeader(file);
  if (!header) {
    error = file + ": cannot be opened";
  } else if (header->engine == Engine::None) {
    error = file + ": not a Half-Life or Source demo";
    header.reset();
  }
  return header;
}

int Info(const std::vector<std::string>& files) {
  // A bad file does not stop the others; it only makes the status 1.
  int status = 0;
  bool first = true;
  for (const std::string& file : files) {
    std::string error;
    const auto h = ReadDemo(file, error);
    if (!h) {
      status = Fail(error);
      continue;
    }
    // A blank line between demos, never before the first printed one.
    if (!first) std::printf("\n");
    first = false;
    // The timing is read apart from the header; if it fails, Time is left empty and the other
    // fields still print.
    const auto timing = ReadDemoTiming(file);
    std::printf("Game: %s\nMod: %s\nMap: %s\nSize: %s\nDate: %s\nTime: %s\nClient: %s\nHLTV: %s\nPicture: %s\n",
                EngineName(h->engine).c_str(), Printable(h->Mod.value_or("")).c_str(),
                Printable(h->Map.value_or("")).c_str(), h->SizeText.c_str(), h->DateText.c_str(),
                timing ? Duration(timing->Seconds).c_str() : "", Printable(h->ClientName).c_str(),
                h->Hltv ? "yes" : "no", Printable(MapPictureOf(*h, g_programFolder)).c_str());
  }
  return status;
}

int Players(const std::string& file) {
  std::string error;
  const auto h = ReadDemo(file, error);
  if (!h) return Fail(error);
  // nullopt is a file that cannot be opened; a list that reads but holds no players comes back
  // with an outcome instead.
  auto list = ReadPlayerList(file, h->engine);
  if (!list) return Fail(file + ": cannot be opened");
  // The outcome line is printed, the list that follows may be empty, and the status stays 0.
  if (list->outcome == PlayerList::Outcome::NotSupported) std::printf("No playerinfo supported\n");
  if (list->outcome == PlayerList::Outcome::NoneFound) std::printf("No players found\n");
  // Sorted by name as the window's list box would sort them.
  SortLikeListBox(list->players, [](const DemoPlayer& p) -> const std::string& { return p.Name; });
  for (const DemoPlayer& player : list->players) {
    const std::string id = player.SteamId64 ? "\t" + std::to_string(*player.SteamId64) : "";
    std::printf("%s%s\n", Printable(player.Name).c_str(), id.c_str());
  }
  return 0;
}

void DrawProgress(int percent) {
  const int width = 40;
  // Integer arithmetic: 37% of 40 columns gives 1480/100 = 14 '#' and 26 spaces.
  const int filled = percent * width / 100;
  std::fprintf(stderr, "\r[%s%s] %3d%%", std::string(filled, '#').c_str(),
               std::string(width - filled, ' ').c_str(), percent);
  // Flushed so that each step shows at once; \r draws it over the same line.
  std::fflush(stderr);
}

int Fix(const std::vector<std::string>& arguments) {
  // chosen[i] is read together with kDemoFixes[i] in the loop below.
  bool chosen[3] = {false, false, false};
  std::string file;
  for (const std::string& a : arguments) {
    if (a == "--scoreboard") chosen[0] = true;
    else if (a == "--condumps") chosen[1] = true;
    else if (a == "--crosshair") chosen[2] = true;
    else if (a.rfind("--", 0) == 0) return Fail("unknown option " + a);
    else if (!file.empty()) return Fail("fix takes one demo");
    else file = a;
  }
  if (file.empty()) return Fail("fix needs a demo file");
  // The copy's name replaces the ".dem" ending: another name has none to replace.
  if (!text::EndsWith(text::ToLower(file), ".dem")) return Fail(file + ": not a .dem file");
  // Checked after the file, so a missing file is reported before a missing option.
  if (!chosen[0] && !chosen[1] && !chosen[2]) {
    return Fail("choose at least one of --scoreboard, --condumps, --crosshair");
  }
  std::string error;
  const auto h = ReadDemo(file, error);
  if (!h) return Fail(error);
  // Refused after the header is read and before anything is written.
  if (!DemoCanBeFixed(*h)) return Fail(file + ": HLTV and SourceTV demos cannot be fixed");

  const bool terminal = StderrIsTerminal();
  // Each fix works on the copy the previous one produced, so the path printed at the end is the
  // last copy.
  std::string current = file;
  std::string name = text::ToLower(path::FileNameOf(file));
  bool wrote = false;
  for (size_t i = 0; i < std::size(kDemoFixes); ++i) {
    const DemoFix& fix = kDemoFixes[i];
    // Half-Life-only fixes are skipped on Source demos rather than failing.
    if (!chosen[i] || (h->engine == Engine::Source && !fix.sourceToo)) continue;
    const FixOutcome outcome = ApplyFixToDemo(
        current, name, fix.pattern, fix.replacement, terminal ? FixProgress(DrawProgress) : nullptr);
    // 48 spaces cover the bar: \r, the brackets, 40 cells, a space and the 4-character percentage
    // make 47 characters.
    if (terminal) std::fprintf(stderr, "\r%*s\r", 48, "");
    if (outcome.result != FixResult::Done) return Fail(FixFailureText(outcome));
    // The repaired copy was made but could not be moved to its place, so the run stops here.
    if (outcome.moveFailed) return Fail("cannot move the repaired copy to " + current);
    current = outcome.finalPath;
    name = path::FileNameOf(current);
    wrote = true;
  }
  // Reached only by a Source demo when every chosen fix is Half-Life-only.
  if (!wrote) return Fail(file + ": the chosen fixes do not apply to Source demos");
  std::printf("%s\n", current.c_str());
  return 0;
}

}  // namespace

// The first word names the command, and the remaining words go to it unchanged.
int Run(const std::vector<std::string>& args) {
  if (args.empty()) {
    std::fputs(kUsage, stderr);
    return 1;
  }
  const std::string& command = args[0];
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (command == "--help" || command == "-h" || command == "help") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (command == "info") return rest.empty() ? Fail("info needs a demo file") : Info(rest);
  if (command == "players") {
    return rest.size() == 1 ? Players(rest[0]) : Fail("players takes one demo file");
  }
  if (command == "fix") return Fix(rest);
  if (command == "list") return List(rest);
  if (command == "timeline") return Timeline(rest);
  return Fail("unknown command " + command + " (see --help)");
}

namespace {

// Names are printed as UTF-8; the console the user typed in keeps the code
// page it had (it is the console's, not this program's).
class Utf8Console {
 public:
#ifdef _WIN32
  // GetConsoleOutputCP returns 0 when there is no console, and then nothing is restored.
  Utf8Console() : previous_(GetConsoleOutputCP()) { SetConsoleOutputCP(CP_UTF8); }
  ~Utf8Console() {
    // Flushed before the code page goes back, so buffered UTF-8 is still written under the UTF-8
    // code page.
    std::fflush(stdout);
    if (previous_ != 0) SetConsoleOutputCP(previous_);
  }

 private:
  UINT previous_;
#endif
};

// The words of the command line, UTF-8 like every text of the program: on
// Windows read wide, so that a name outside the code page stays whole.
std::vector<std::string> ArgumentsOf([[maybe_unused]] int argc, [[maybe_unused]] char** argv) {
#ifdef _WIN32
  int count = 0;
  // A nullptr result leaves the list empty, as if no words were given.
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> words;
  for (int i = 0; wide != nullptr && i < count; ++i) words.push_back(platform::win32::Utf8FromWide(wide[i]));
  // Frees the array that CommandLineToArgvW allocated.
  LocalFree(wide);
  return words;
#else
  // Elsewhere the arguments are taken byte for byte.
  return std::vector<std::string>(argv, argv + argc);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  // Lives for the whole of main, so the console's code page comes back only after the last output.
  [[maybe_unused]] const Utf8Console console;
  const std::vector<std::string> words = ArgumentsOf(argc, argv);
  // words[0] is the program's own path; its folder is where MapPictureOf looks for Reeltender.ini
  // and the pictures.
  g_programFolder = path::FolderOf(path::Native(words.empty() ? "" : words[0]));
  // The program's own name is dropped; an empty list reaches Run, which prints the usage.
  const int status = Run(words.empty() ? words : std::vector<std::string>(words.begin() + 1, words.end()));
  // Output that could not be written (a full disk, a closed pipe) is a failure.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) return Fail("cannot write the output");
  return status;
}
