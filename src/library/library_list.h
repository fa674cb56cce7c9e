// What the library window shows: every demo known, the ones the search
// keeps, in the order the user sorted them, and the status line. Texts are
// UTF-8; the window only draws them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "library/demo_search.h"
#include "library/demo_story.h"
#include "library/library_demo.h"

enum class LibraryColumn { Demo, Game, Map, Date, Size, Time, Players, Tv, Folder, Kills, Rounds, Score, Chat };
inline constexpr std::array<const char*, 13> kLibraryColumnTitles = {
    "Demo", "Game", "Map", "Date", "Size", "Time", "Players", "TV", "Folder", "Kills", "Rounds", "Score", "Chat"};

class LibraryList {
 public:
  // Adds the demos, or replaces those of the same path.
  void Update(std::vector<LibraryDemo> demos);
  // Forgets every demo whose path is not among `paths`.
  void KeepOnly(const std::unordered_set<std::string>& paths);
  // Forgets one demo (deleted).
  void Remove(const std::string& path);

  void Search(std::string_view utf8Words);
  // A first click sorts by the column; a second on the same one reverses.
  void SortBy(LibraryColumn column);

  size_t Shown() const { return shown_.size(); }
  size_t Total() const { return entries_.size(); }
  const LibraryDemo& ShownDemo(size_t row) const { return entries_[shown_[row]].demo; }
  std::string Cell(size_t row, LibraryColumn column) const;
  // The words the rows were found by.
  const DemoQuery& Query() const { return query_; }
  // A line for each player: the name and, where known, the SteamID64.
  std::string PlayersText(size_t row) const;
  // "1,234 demos", "17 of 1,234 demos", or while reading "Reading 300 of
  // 1,234 demos…" ("Reading demos…" while the folders are walked).
  std::string StatusText(std::optional<std::pair<size_t, size_t>> reading) const;

  // The demos as the index keeps them.
  std::vector<LibraryDemo> Demos() const;

 private:
  struct Entry {
    LibraryDemo demo;
    SearchableDemo searchable;
    std::string game;       // as the column shows it
    std::string gameKey;    // the column's text case folded, for sorting
    std::string folderKey;  // likewise
    uint64_t dateKey = 0;   // yyyymmddhhmmss, for sorting by value
    std::optional<StoryCounts> counts;  // none: the demo's events were not read
    std::string score;                  // as the column shows it
  };
  void Reindex();
  static long CountIn(const Entry& entry, LibraryColumn column);
  static std::pair<long, long> ScoreKey(const Entry& entry);
  // Every entry in the order of the sort column, then the rows the search keeps.
  void Sort();
  void Filter();
  bool Before(const Entry& a, const Entry& b) const;

  std::vector<Entry> entries_;
  std::unordered_map<std::string, size_t> byPath_;
  // All entries sorted, kept so that a keystroke only filters them: any part
  // of a sorted list is in order.
  std::vector<size_t> order_;
  std::vector<size_t> shown_;
  DemoQuery query_{""};
  LibraryColumn sortColumn_ = LibraryColumn::Date;
  bool descending_ = true;  // the newest first until the user sorts
};

// "1,234"
std::string GroupedNumber(size_t value);
