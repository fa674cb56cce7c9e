/*
 * Holds every known demo for the library window as an Entry, with its sort keys and story counts
 * computed once when it is added. byPath_ maps a path to its slot in entries_, and order_ lists
 * all slots in the current sort order. shown_ is the part of order_ that the query matches. Each
 * change of the entries rebuilds order_ through Sort, which always ends in Filter, so the shown
 * rows stay sorted; a new search only refilters.
 */
#include "library/library_list.h"

#include <algorithm>
#include <cstdio>

#include "core/case_folding.h"
#include "core/path.h"
#include "core/utf8.h"
#include "demo/demo_header.h"
#include "demo/demo_timing.h"
#include "games/game_table.h"

namespace {

// "%d.%m.%Y, %H:%M:%S" as one number that sorts as the time does.
uint64_t DateKey(const std::string& date) {
  unsigned day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
  if (std::sscanf(date.c_str(), "%u.%u.%u, %u:%u:%u", &day, &month, &year, &hour, &minute, &second) != 6) return 0;
  // Each field below the year gets two decimal digits, so a later time always gives a larger key.
  // A date that fails to parse in all six fields gives 0 and sorts first.
  return ((((uint64_t{year} * 100 + month) * 100 + day) * 100 + hour) * 100 + minute) * 100 + second;
}

}  // namespace

// -1 for a demo whose events were not read: it comes before one without any.
long LibraryList::CountIn(const Entry& entry, LibraryColumn column) {
  if (!entry.counts) return -1;
  return static_cast<long>(column == LibraryColumn::Kills    ? entry.counts->kills
                           : column == LibraryColumn::Rounds ? entry.counts->rounds
                                                             : entry.counts->chat);
}

// By the higher score, then the lower: a demo whose events were not read, or
// that gave no score, comes first.
std::pair<long, long> LibraryList::ScoreKey(const Entry& entry) {
  // Scores {14, 16} give {16, 14}. Pairs compare by the high score and then the low, so 16–14
  // sorts before 16–15.
  if (!entry.counts || entry.counts->score.empty()) return {-1, -1};
  long high = entry.counts->score.front().second;
  long low = high;
  for (const auto& [team, score] : entry.counts->score) {
    high = std::max<long>(high, score);
    low = std::min<long>(low, score);
  }
  return {high, low};
}

std::string GroupedNumber(size_t value) {
  const std::string digits = std::to_string(value);
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    // For 1234567 (seven digits), a comma goes before positions 1 and 4, where six and three
    // digits remain, giving "1,234,567".
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

void LibraryList::Update(std::vector<LibraryDemo> demos) {
  for (LibraryDemo& demo : demos) {
    Entry entry;
    entry.searchable = MakeSearchable(path::FileNameOf(demo.path), demo.summary, demo.story ? &*demo.story : nullptr);
    const std::string title = SteamTitle(EngineNamed(demo.summary.game), demo.summary.mod);
    entry.game = title.empty() ? utf8::FromDemo(demo.summary.mod) : title;
    entry.gameKey = FoldCase(entry.game);
    entry.folderKey = FoldCase(path::FolderOf(demo.path));
    entry.dateKey = DateKey(demo.summary.date);
    if (demo.story) {
      entry.counts = CountsOf(*demo.story);
      entry.score = ScoreText(*entry.counts);
    }
    // The demo is moved in last because every key above is read from it.
    entry.demo = std::move(demo);
    // A path already listed keeps its slot, so the indices in byPath_ stay valid. The whole list
    // is sorted once, after the batch.
    const auto [at, added] = byPath_.try_emplace(entry.demo.path, entries_.size());
    if (added) {
      entries_.push_back(std::move(entry));
    } else {
      entries_[at->second] = std::move(entry);
    }
  }
  Sort();
}

void LibraryList::KeepOnly(const std::unordered_set<std::string>& paths) {
  // Erasing shifts the entries, so Reindex rebuilds byPath_ and sorts again.
  std::erase_if(entries_, [&](const Entry& e) { return paths.count(e.demo.path) == 0; });
  Reindex();
}

void LibraryList::Remove(const std::string& path) {
  std::erase_if(entries_, [&](const Entry& e) { return e.demo.path == path; });
  Reindex();
}

void LibraryList::Reindex() {
  byPath_.clear();
  for (size_t i = 0; i < entries_.size(); ++i) byPath_.emplace(entries_[i].demo.path, i);
  Sort();
}

void LibraryList::Search(std::string_view utf8Words) {
  // Only filters: order_ is already sorted, so the rows keep the current order.
  query_ = DemoQuery(utf8Words);
  Filter();
}

void LibraryList::SortBy(LibraryColumn column) {
  // A new column always starts ascending.
  descending_ = column == sortColumn_ ? !descending_ : false;
  sortColumn_ = column;
  Sort();
}

bool LibraryList::Before(const Entry& a, const Entry& b) const {
  const LibraryDemo& x = a.demo;
  const LibraryDemo& y = b.demo;
  switch (sortColumn_) {
    case LibraryColumn::Demo:
      return a.searchable.file < b.searchable.file;
    case LibraryColumn::Game:
      return a.gameKey < b.gameKey;
    case LibraryColumn::Map:
      return a.searchable.map < b.searchable.map;
    case LibraryColumn::Date:
      return a.dateKey < b.dateKey;
    case LibraryColumn::Size:
      return x.size < y.size;
    case LibraryColumn::Time:
      // An unknown duration or player count compares as -1, so in ascending order it comes before
      // any known value.
      return x.summary.seconds.value_or(-1) < y.summary.seconds.value_or(-1);
    case LibraryColumn::Players: {
      auto count = [](const LibraryDemo& d) { return d.summary.players ? static_cast<long>(d.summary.players->size()) : -1L; };
      return count(x) < count(y);
    }
    case LibraryColumn::Tv:
      return x.summary.tv < y.summary.tv;
    case LibraryColumn::Folder:
      return a.folderKey < b.folderKey;
    case LibraryColumn::Kills:
    case LibraryColumn::Rounds:
    case LibraryColumn::Chat:
      return CountIn(a, sortColumn_) < CountIn(b, sortColumn_);
    case LibraryColumn::Score:
      return ScoreKey(a) < ScoreKey(b);
  }
  return false;
}

void LibraryList::Sort() {
  order_.resize(entries_.size());
  for (size_t i = 0; i < order_.size(); ++i) order_[i] = i;
  // Ties go by the file name, then by when the demo came, so equal rows
  // never swap places.
  std::sort(order_.begin(), order_.end(), [&](size_t a, size_t b) {
    // Descending swaps the operands rather than negating the result. The tie-breakers below
    // therefore stay ascending, by file name and then by position in entries_, and equal rows keep
    // the same order in both directions.
    const Entry& x = entries_[descending_ ? b : a];
    const Entry& y = entries_[descending_ ? a : b];
    if (Before(x, y)) return true;
    if (Before(y, x)) return false;
    const std::string& fileA = entries_[a].searchable.file;
    const std::string& fileB = entries_[b].searchable.file;
    return fileA != fileB ? fileA < fileB : a < b;
  });
  Filter();
}

void LibraryList::Filter() {
  shown_.clear();
  for (const size_t i : order_) {
    if (query_.Matches(entries_[i].searchable)) shown_.push_back(i);
  }
}

std::string LibraryList::Cell(size_t row, LibraryColumn column) const {
  // row counts shown rows, not entries, and must be below Shown().
  const Entry& entry = entries_[shown_[row]];
  const DemoSummary& s = entry.demo.summary;
  switch (column) {
    case LibraryColumn::Demo:
      return path::FileNameOf(entry.demo.path);
    case LibraryColumn::Game:
      return entry.game;
    case LibraryColumn::Map:
      return utf8::FromDemo(s.map);
    case LibraryColumn::Date:
      return s.date;
    case LibraryColumn::Size:
      return SizeText(entry.demo.size);
    case LibraryColumn::Time:
      // An unknown duration, player count or story count gives an empty cell, not 0 or -1.
      return s.seconds ? Duration(*s.seconds) : "";
    case LibraryColumn::Players:
      return s.players ? std::to_string(s.players->size()) : "";
    case LibraryColumn::Tv:
      return s.tv;
    case LibraryColumn::Folder:
      return path::FolderOf(entry.demo.path);
    case LibraryColumn::Kills:
    case LibraryColumn::Rounds:
    case LibraryColumn::Chat:
      return entry.counts ? std::to_string(CountIn(entry, column)) : "";
    case LibraryColumn::Score:
      return entry.score;
  }
  return "";
}

std::string LibraryList::PlayersText(size_t row) const {
  std::string text;
  // A demo with no player list gives an empty text; each line is the name, two spaces, then the
  // id.
  for (const DemoPlayer& p : entries_[shown_[row]].demo.summary.players.value_or(std::vector<DemoPlayer>())) {
    if (!text.empty()) text += "\n";
    text += utf8::FromDemo(p.Name);
    if (p.SteamId64) text += "  " + std::to_string(*p.SteamId64);
  }
  return text;
}

std::string LibraryList::StatusText(std::optional<std::pair<size_t, size_t>> reading) const {
  // Before the folders have been walked, how many there are is not known.
  if (reading && reading->second == 0) return "Reading demos\u2026";
  if (reading) {
    return "Reading " + GroupedNumber(reading->first) + " of " + GroupedNumber(reading->second) + " demos\u2026";
  }
  // When the search narrows nothing, only the total is shown.
  if (shown_.size() == entries_.size()) return GroupedNumber(entries_.size()) + " demos";
  return GroupedNumber(shown_.size()) + " of " + GroupedNumber(entries_.size()) + " demos";
}

// In entries_ order, not sort order, and regardless of the search, so the index gets every demo.
std::vector<LibraryDemo> LibraryList::Demos() const {
  std::vector<LibraryDemo> demos;
  demos.reserve(entries_.size());
  for (const Entry& e : entries_) demos.push_back(e.demo);
  return demos;
}
