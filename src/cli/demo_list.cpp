/*
 * Lists demos named on the command line. List reads its options and gathers the files: a folder is
 * walked with FindDemoFiles, and into its sub-folders only under --recursive. It then summarizes
 * each file into a Row. The events of a demo are read only when --json or --match needs them, and
 * --match drops every row whose searchable text fails the query. With --json each kept row prints
 * as soon as it is made, one object a line; otherwise all rows wait for PrintTable, which sizes
 * each column to its widest cell. A kept row with an error makes the exit status 1.
 */
#include "cli/demo_list.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <optional>

#include "cli/json_text.h"
#include "cli/terminal_text.h"
#include "core/file_system.h"
#include "core/path.h"
#include "core/utf8.h"
#include "demo/demo_header.h"
#include "demo/demo_events.h"
#include "demo/demo_summary.h"
#include "demo/demo_timing.h"
#include "library/demo_search.h"
#include "library/demo_story.h"
#include "library/library_folders.h"

namespace {

// From this many demos on, a terminal shows how far the list has got.
constexpr size_t kProgressFrom = 300;

// A demo's summary plus its path as given or as found in the walk; events stays empty unless
// SummarizeDemo is handed its address.
struct Row : DemoSummary {
  std::string file;
  std::optional<DemoEvents> events;  // read for --json and --match
};

// nullopt when the player list could not be read, so JsonOrNull prints null rather than 0.
std::optional<size_t> Count(const std::optional<std::vector<DemoPlayer>>& players) {
  if (!players) return std::nullopt;
  return players->size();
}

// Each player's name and SteamID64 (a string: the number is too big for many JSON readers).
std::string JsonPlayers(const std::optional<std::vector<DemoPlayer>>& players) {
  // A missing list prints null, while an empty one still prints [].
  if (!players) return "null";
  std::string out = "[";
  for (const DemoPlayer& player : *players) {
    // A comma before every object but the first: out holds only "[" until one is added.
    if (out.size() > 1) out += ",";
    out += "{\"name\":" + Json(player.Name) + ",\"steamId64\":" +
           (player.SteamId64 ? "\"" + std::to_string(*player.SteamId64) + "\"" : "null") + "}";
  }
  return out + "]";
}

// The demo's kills, rounds and chat lines, and the sides' last scores; null where none of its events could be read.
std::string JsonCounts(const std::optional<DemoEvents>& read) {
  // An incomplete read that still found events gives counts, and they then cover only the part
  // that was read.
  if (!read || (!read->complete && read->events.empty())) return "\"kills\":null,\"rounds\":null,\"chat\":null,\"score\":null";
  const StoryCounts counts = CountsOf(StoryOf(*read));
  // score starts as "null" or "{", and the size check puts a comma before each team but the first,
  // e.g. two teams give {"A":7,"B":9}.
  std::string score = counts.score.empty() ? "null" : "{";
  for (const auto& [team, points] : counts.score) {
    score += (score.size() > 1 ? "," : "") + Json(team) + ":" + std::to_string(points);
  }
  if (!counts.score.empty()) score += "}";
  return "\"kills\":" + std::to_string(counts.kills) + ",\"rounds\":" + std::to_string(counts.rounds) +
         ",\"chat\":" + std::to_string(counts.chat) + ",\"score\":" + score;
}

void PrintJson(const Row& r) {
  // The counts from JsonCounts come without braces of their own, so they sit among the other
  // fields of this one object.
  std::printf("{\"file\":%s,\"game\":%s,\"mod\":%s,\"map\":%s,\"client\":%s,\"tv\":%s,\"size\":%s,"
              "\"date\":%s,\"seconds\":%s,\"players\":%s,\"playerList\":%s,%s,\"error\":%s}\n",
              Json(r.file).c_str(), Json(r.game).c_str(), Json(r.mod).c_str(), Json(r.map).c_str(),
              Json(r.client).c_str(), Json(r.tv).c_str(), JsonOrNull(r.size).c_str(), Json(r.date).c_str(),
              JsonOrNull(r.seconds).c_str(), JsonOrNull(Count(r.players)).c_str(), JsonPlayers(r.players).c_str(),
              JsonCounts(r.events).c_str(), r.error.empty() ? "null" : Json(r.error).c_str());
}

void PrintTable(const std::vector<Row>& rows) {
  // The Error column appears only when some row failed.
  const bool errors = std::any_of(rows.begin(), rows.end(), [](const Row& r) { return !r.error.empty(); });
  std::vector<std::vector<std::string>> cells = {
      {"File", "Game", "Mod", "Map", "Client", "TV", "Size", "Date", "Time", "Players"}};
  if (errors) cells[0].push_back("Error");
  for (const Row& r : rows) {
    cells.push_back({Printable(r.file), r.game, Printable(r.mod), Printable(r.map), Printable(r.client), r.tv,
                     r.size ? SizeText(*r.size) : "", r.date, r.seconds ? Duration(*r.seconds) : "",
                     r.players ? std::to_string(r.players->size()) : ""});
    if (errors) cells.back().push_back(r.error);
  }
  // Each column is as wide as its widest cell, header included, measured with DisplayWidth rather
  // than in bytes.
  std::vector<size_t> widths(cells[0].size(), 0);
  for (const auto& line : cells) {
    for (size_t i = 0; i < line.size(); ++i) widths[i] = std::max(widths[i], DisplayWidth(line[i]));
  }
  for (const auto& line : cells) {
    std::string text;
    for (size_t i = 0; i < line.size(); ++i) {
      text += line[i];
      // Each cell but the last is padded two spaces past its column's width, e.g. a column 5 wide
      // and a cell 3 wide get 5-3+2 = 4 spaces.
      if (i + 1 < line.size()) text += std::string(widths[i] - DisplayWidth(line[i]) + 2, ' ');
    }
    // Cuts the blanks that empty cells at the end of a line would leave.
    text.erase(text.find_last_not_of(' ') + 1);
    std::printf("%s\n", text.c_str());
  }
}

}  // namespace

int List(const std::vector<std::string>& arguments) {
  bool json = false;
  bool recursive = false;
  std::optional<DemoQuery> query;
  std::vector<std::string> files;
  // Options and paths may come in any order, but each option acts only on the paths after it: a
  // folder named before --recursive is walked without its sub-folders.
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (a == "--match") {
      if (i + 1 == arguments.size()) {
        std::fprintf(stderr, "reeltender-demo: --match needs the words to look for\n");
        return 1;
      }
      // The next argument is taken whole as the query's words, even if it starts with --.
      query.emplace(arguments[++i]);
    } else if (a == "--json") {
      json = true;
    } else if (a == "--recursive") {
      recursive = true;
    } else if (a.rfind("--", 0) == 0) {
      std::fprintf(stderr, "reeltender-demo: unknown option %s\n", a.c_str());
      return 1;
    } else if (PathIsFolder(a)) {
      // The library's walk: each folder once, whatever links lead back to it.
      const std::atomic<bool> never = false;
      FindDemoFiles({{path::AsFolder(a), recursive}}, never, [&](const DemoFile& f) { files.push_back(f.path); });
    } else {
      // Anything that is not an existing folder is taken as a file, unchecked here.
      files.push_back(a);
    }
  }
  if (files.empty()) {
    std::fprintf(stderr, "reeltender-demo: list needs demo files or folders that hold some\n");
    return 1;
  }
  // The counter shows only on a terminal and only from kProgressFrom files on.
  const bool progress = StderrIsTerminal() && files.size() >= kProgressFrom;
  std::vector<Row> rows;
  int status = 0;
  for (size_t i = 0; i < files.size(); ++i) {
    // \r rewrites the same line: 1/300, 2/300, and so on.
    if (progress) std::fprintf(stderr, "\r%zu/%zu", i + 1, files.size());
    Row row{{}, files[i], std::nullopt};
    // Only the DemoSummary part of the row is assigned, so file and events are kept; events is
    // filled only when its address is passed.
    static_cast<DemoSummary&>(row) = SummarizeDemo(files[i], json || query ? &row.events : nullptr);
    if (query) {
      // The story is built only when events were read; without it the query is matched against the
      // file name and the summary alone.
      const std::optional<DemoStory> story = row.events ? std::optional(StoryOf(*row.events)) : std::nullopt;
      if (!query->Matches(MakeSearchable(path::FileNameOf(files[i]), row, story ? &*story : nullptr))) continue;
    }
    rows.push_back(std::move(row));
    // A demo dropped by --match never changes the status, even if it failed.
    if (!rows.back().error.empty()) status = 1;
    if (json) PrintJson(rows.back());
  }
  // Blanks the counter line with 24 spaces and returns to its start before the table is printed.
  if (progress) std::fprintf(stderr, "\r%*s\r", 24, "");
  if (!json) PrintTable(rows);
  return status;
}
