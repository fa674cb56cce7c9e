// The library's parts without a window: its index, its folders, bringing it
// up to date, and the list it shows.
#include <gtest/gtest.h>

#include <functional>

#include <unistd.h>

#include <atomic>
#include <filesystem>

#include "fakes/demo_builder.h"
#include "fakes/temp_folder.h"
#include "library/library_folders.h"
#include "library/library_index.h"
#include "library/library_list.h"
#include "library/library_scan.h"

namespace {

namespace db = demo_builder;
namespace fs = std::filesystem;

// Builds three demos that together set each field and each empty state: a fully read one, one that
// could not be opened with only path, size and error, and a copy whose player list is present but
// empty, with no duration and a story that holds only its read-in-part note.
std::vector<LibraryDemo> SampleDemos() {
  LibraryDemo full;
  full.path = "/demos/match1.dem";
  full.size = 123456;
  // Every byte of this value differs, so a swapped or shortened byte order would change it after
  // the round trip.
  full.writeTime = 0x0102030405060708ull;
  full.read = true;
  full.summary.game = "HL";
  full.summary.mod = "cstrike";
  full.summary.map = "de_nuke";
  full.summary.client = "";
  full.summary.tv = "HLTV";
  full.summary.date = "01.02.2021, 10:11:12";
  full.summary.size = 123456;
  full.summary.seconds = 61.25;
  // One player has a non-ASCII name and an id, the other is a bot without an id, so both states of
  // the optional id are stored.
  full.summary.players = std::vector<DemoPlayer>{{"Дмитрий", 76561198093760026ull, false}, {"Bot", {}, true}};
  DemoEvents events;
  events.complete = true;
  // Appends one event with its frame derived from the seconds, e.g. 12.5 s gives frame 1250. Each
  // returned reference is filled before the next add, because emplace_back may move the vector's
  // elements.
  auto add = [&events](DemoEventKind kind, double seconds, int round) -> DemoEvent& {
    DemoEvent& e = events.events.emplace_back();
    e.kind = kind;
    e.seconds = seconds;
    e.frame = static_cast<int32_t>(seconds * 100);
    e.round = round;
    return e;
  };
  add(DemoEventKind::RoundStart, 1, 1);
  DemoEvent& kill = add(DemoEventKind::Kill, 12.5, 1);
  kill.killer = "Дмитрий";
  kill.victim = "Bot";
  kill.weapon = "ak47";
  kill.headshot = true;
  kill.teamKill = false;
  DemoEvent& chat = add(DemoEventKind::Chat, 13, 1);
  chat.sender = "Дмитрий";
  chat.text = "gg 🔥";
  chat.teamOnly = true;
  DemoEvent& end = add(DemoEventKind::RoundEnd, 40, 1);
  end.winner = "Terrorists";
  end.reason = "bomb exploded";
  DemoEvent& score = add(DemoEventKind::Score, 40, 1);
  score.team = "Terrorists";
  score.score = 1;
  DemoEvent& mark = add(DemoEventKind::Bookmark, 41, 1);
  // The bookmark has a tick and no frame, the reverse of every other event, so both optionals are
  // checked in either state.
  mark.frame.reset();
  mark.tick = 2700;
  mark.name = "General";
  mark.text = "Bookmark";
  DemoEvent& rename = add(DemoEventKind::Rename, 42, 1);
  rename.name = "Bot";
  rename.text = "Дмитрий";
  // The events are stored as a story; Describe turns them back with EventsOf, so the round trip
  // covers that conversion too.
  full.story = StoryOf(events);
  LibraryDemo held;
  held.path = "/demos/recording.dem";
  held.size = 99;
  held.summary.error = kCannotBeOpened;
  LibraryDemo noPlayers = full;
  noPlayers.path = "/demos/other.dem";
  // An empty but present player list must stay distinct from no list, which Describe prints as "no
  // players".
  noPlayers.summary.players = std::vector<DemoPlayer>();
  noPlayers.summary.seconds.reset();
  noPlayers.story = DemoStory();
  noPlayers.story->readInPart = "up to frame 3 (0:01)";
  return {full, held, noPlayers};
}

// Flattens every field of a demo into one string joined by "|". Unset optionals print "-" so they
// differ from 0, and a failed comparison shows which field went wrong.
std::string Describe(const LibraryDemo& d) {
  const DemoSummary& s = d.summary;
  std::string out = d.path + "|" + std::to_string(d.size) + "|" + std::to_string(d.writeTime) + "|" +
                    std::to_string(d.read) + "|" + s.game + "|" + s.mod + "|" + s.map + "|" + s.client + "|" + s.tv +
                    "|" + s.date + "|" + s.error + "|" + (s.size ? std::to_string(*s.size) : "-") + "|" +
                    (s.seconds ? std::to_string(*s.seconds) : "-") + "|";
  if (!s.players) {
    out += "no players";
  } else {
    for (const DemoPlayer& p : *s.players) {
      out += p.Name + "/" + (p.SteamId64 ? std::to_string(*p.SteamId64) : "-") + "/" + std::to_string(p.Bot) + ";";
    }
  }
  // A demo without a story gives "no events", which differs from an empty story's
  // "complete/readInPart" part.
  if (!d.story) return out + "|no events";
  const DemoEvents events = EventsOf(*d.story);
  out += "|" + std::to_string(events.complete) + "/" + events.readInPart;
  auto flag = [](const std::optional<bool>& value) { return value ? std::to_string(*value) : "-"; };
  for (const DemoEvent& e : events.events) {
    // The tick is prefixed with "t" and the frame with "f", so the text shows which one is set:
    // the bookmark gives "t2700", the kill "f1250".
    out += "|" + std::string(KindName(e.kind)) + " " + std::to_string(e.seconds) + " " +
           (e.tick ? "t" + std::to_string(*e.tick) : "") + (e.frame ? "f" + std::to_string(*e.frame) : "") + " " +
           std::to_string(e.round) + " " + e.killer + "/" + e.victim + "/" + e.weapon + "/" + flag(e.headshot) + "/" +
           flag(e.teamKill) + "/" + e.winner + "/" + e.reason + "/" + e.team + "/" +
           (e.score ? std::to_string(*e.score) : "-") + "/" + e.sender + "/" + e.text + "/" +
           std::to_string(e.teamOnly) + "/" + e.name;
  }
  return out;
}

std::vector<std::string> Described(const std::vector<LibraryDemo>& demos) {
  std::vector<std::string> out;
  for (const LibraryDemo& d : demos) out.push_back(Describe(d));
  return out;
}

TEST(LibraryIndex, RoundTripKeepsEveryField) {
  const auto demos = SampleDemos();
  const auto read = ParseLibraryIndex(SerializeLibraryIndex(demos));
  ASSERT_TRUE(read);
  EXPECT_EQ(Described(*read), Described(demos));
  // An empty list must parse back to an empty list; value_or with the three sample demos makes a
  // failed parse show size 3, so a failure cannot pass as empty.
  EXPECT_EQ(ParseLibraryIndex(SerializeLibraryIndex({})).value_or(SampleDemos()).size(), 0u);
}

// The index's checksum as zlib computes it, written plainly.
uint32_t PlainCrc32(std::string_view bytes) {
  // Bit-at-a-time CRC-32: start with all ones, XOR each byte in, then shift eight times. 0u - (crc
  // & 1) is all ones when the low bit is set and zero otherwise, so the polynomial is XORed in
  // only then. The result is complemented at the end.
  uint32_t crc = 0xFFFFFFFFu;
  for (const char c : bytes) {
    crc ^= static_cast<uint8_t>(c);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

// The index of the release before (its seventh byte 1, no events): read for
// what it holds, its demos without their events.
TEST(LibraryIndex, AnIndexOfTheReleaseBeforeIsReadWithoutEvents) {
  std::vector<LibraryDemo> demos = SampleDemos();
  // Stories are dropped first, since an index of that release has no events to carry.
  for (LibraryDemo& d : demos) d.story.reset();
  std::string earlier = SerializeLibraryIndex(demos);
  // The byte at index 7 is set to 1, then the last four bytes are replaced by a CRC of everything
  // before them, appended low byte first. The test therefore relies on the index ending in that
  // little-endian checksum.
  earlier[7] = '\x01';
  earlier.resize(earlier.size() - 4);
  const uint32_t crc = PlainCrc32(earlier);
  for (int i = 0; i < 4; ++i) earlier += static_cast<char>((crc >> (8 * i)) & 0xFF);
  const auto read = ParseLibraryIndex(earlier);
  ASSERT_TRUE(read);
  EXPECT_EQ(Described(*read), Described(demos));
  // That release knew no events: a demo of its index with events is damage.
  std::string withEvents = SerializeLibraryIndex(SampleDemos());
  withEvents[7] = '\x01';
  withEvents.resize(withEvents.size() - 4);
  const uint32_t crc2 = PlainCrc32(withEvents);
  for (int i = 0; i < 4; ++i) withEvents += static_cast<char>((crc2 >> (8 * i)) & 0xFF);
  // The checksum is valid here, so the refusal must come from finding events under the earlier
  // version.
  EXPECT_FALSE(ParseLibraryIndex(withEvents));
}

// Every proper prefix, the empty one included, every single-bit flip, one byte appended, a short
// text and a settings-style text must each be refused.
TEST(LibraryIndex, CutFlippedAndHostileFilesAreNoIndex) {
  const std::string good = SerializeLibraryIndex(SampleDemos());
  for (size_t length = 0; length < good.size(); ++length) {
    EXPECT_FALSE(ParseLibraryIndex(good.substr(0, length))) << "cut at " << length;
  }
  // good.size() * 8 flips in all, one per bit, each on a fresh copy.
  for (size_t bit = 0; bit < good.size() * 8; ++bit) {
    std::string flipped = good;
    flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
    EXPECT_FALSE(ParseLibraryIndex(flipped)) << "bit " << bit;
  }
  EXPECT_FALSE(ParseLibraryIndex(good + "x"));
  EXPECT_FALSE(ParseLibraryIndex("REELLIB"));
  EXPECT_FALSE(ParseLibraryIndex("[Library]\nFolders=C:\\\n"));
}

// An index with a valid checksum and values no demo has (a 5 MB map name,
// 200,000 players of one demo) is damaged; the largest real ones are kept.
TEST(LibraryIndex, FieldsBeyondWhatADemoHasAreDamage) {
  // Applies one change to the first sample demo and serializes it. The checksum is then valid, so
  // any refusal must come from the field limits.
  const auto with = [](const std::function<void(LibraryDemo&)>& change) {
    std::vector<LibraryDemo> demos = SampleDemos();
    change(demos[0]);
    return SerializeLibraryIndex(demos);
  };
  const std::pair<const char*, std::function<void(LibraryDemo&)>> hostile[] = {
      {"a 5 MB map name", [](LibraryDemo& d) { d.summary.map.assign(5 << 20, 'm'); }},
      {"200,000 players",
       [](LibraryDemo& d) { d.summary.players.emplace(200000, DemoPlayer{"p", std::nullopt, false}); }},
      {"a name of 5,000 bytes", [](LibraryDemo& d) { d.summary.players.emplace(1, DemoPlayer{std::string(5000, 'n'), std::nullopt, false}); }},
      {"a path of 100,000 bytes", [](LibraryDemo& d) { d.path.assign(100000, 'p'); }},
      {"an event naming a text the story does not have", [](LibraryDemo& d) { d.story->events[1].second = 99; }},
      {"more events than a reader keeps",
       [](LibraryDemo& d) { d.story->events.resize(kMostDemoEvents + 1, d.story->events[0]); }},
      {"a text of 5,000 bytes", [](LibraryDemo& d) { d.story->texts[2].assign(5000, 'c'); }},
  };
  for (const auto& [what, change] : hostile) EXPECT_FALSE(ParseLibraryIndex(with(change))) << what;
  // The limits are inclusive: a 260-byte map name and exactly kMostPlayersOfADemo players, each
  // with a name of kLongestPlayerName bytes, must still load.
  const auto largest = with([](LibraryDemo& d) {
    d.summary.map.assign(260, 'm');
    d.summary.players.emplace(kMostPlayersOfADemo, DemoPlayer{std::string(kLongestPlayerName, 'n'), std::nullopt, false});
  });
  EXPECT_TRUE(ParseLibraryIndex(largest));
}

TEST(LibraryIndex, ADamagedIndexIsSetAsideAndAKilledWriteLeavesTheOldOne) {
  TempFolder folder;
  const std::string index = folder.File("Reeltender.library");
  const auto demos = SampleDemos();
  ASSERT_TRUE(SaveLibraryIndex(index, demos));
  EXPECT_EQ(Described(LoadLibraryIndex(index).demos), Described(demos));
  // Saving goes through a ".new" file beside the index; after a successful save none is left.
  EXPECT_FALSE(fs::exists(index + ".new"));

  // A write that was killed left its temporary file behind: the next one still works.
  folder.Write("Reeltender.library.new", "half");
  ASSERT_TRUE(SaveLibraryIndex(index, {demos[0]}));
  EXPECT_EQ(LoadLibraryIndex(index).demos.size(), 1u);
  // A write that cannot be made leaves the index as it was.
  fs::create_directory(index + ".new");
  EXPECT_FALSE(SaveLibraryIndex(index, demos));
  EXPECT_EQ(LoadLibraryIndex(index).demos.size(), 1u);
  fs::remove(index + ".new");

  std::string damaged = folder.Read("Reeltender.library");
  // Flips one bit in the middle byte, which the checksum must catch.
  damaged[damaged.size() / 2] ^= 0x10;
  folder.Write("Reeltender.library", damaged);
  const LoadedIndex loaded = LoadLibraryIndex(index);
  // A damaged index is moved to ".damaged" with its bytes unchanged, and loading returns no demos.
  // A missing index is only empty and is not set aside.
  EXPECT_TRUE(loaded.setAside);
  EXPECT_TRUE(loaded.demos.empty());
  EXPECT_FALSE(fs::exists(index));
  EXPECT_EQ(folder.Read("Reeltender.library.damaged"), damaged);

  const LoadedIndex none = LoadLibraryIndex(folder.File("missing.library"));
  EXPECT_FALSE(none.setAside);
  EXPECT_TRUE(none.demos.empty());
}

// Collects the found files with the base folder cut off, keeping the order in which FindDemoFiles
// reports them.
std::vector<std::string> Found(const std::vector<LibraryFolder>& folders, const std::string& base) {
  std::atomic<bool> stop = false;
  std::vector<std::string> files;
  FindDemoFiles(folders, stop, [&](const DemoFile& f) { files.push_back(f.path.substr(base.size())); });
  return files;
}

TEST(LibraryFolders, SubfoldersLinksAndALoopAreReadOnce) {
  TempFolder folder;
  fs::create_directories(folder.File("pack/sub/deeper"));
  fs::create_directories(folder.File("other"));
  folder.Write("pack/a.dem", "x");
  folder.Write("pack/B.DEM", "x");
  folder.Write("pack/notes.txt", "x");
  // A file with this name is expected in none of the results below, although it ends in ".dem".
  folder.Write("pack/TAV_Reeltender.dem", "the program's own copy");
  folder.Write("pack/sub/c.dem", "x");
  folder.Write("pack/sub/deeper/d.dem", "x");
  folder.Write("other/e.dem", "x");
  // "loop" points back up to pack, so a walk that followed links blindly would never end;
  // "to-other" reaches other from inside pack.
  fs::create_directory_symlink(folder.File("pack"), folder.File("pack/sub/deeper/loop"));
  fs::create_directory_symlink(folder.File("other"), folder.File("pack/to-other"));
  const std::string base = folder.Folder();

  // Without subfolders only pack's own demos come, in the order shown with B.DEM ahead of a.dem;
  // the upper-case extension counts and notes.txt does not.
  EXPECT_EQ(Found({{base + "pack/", false}}, base), (std::vector<std::string>{"pack/B.DEM", "pack/a.dem"}));
  // e.dem comes once, under the path first reached through the link, and is not reported again
  // when other is read. The loop adds nothing.
  EXPECT_EQ(Found({{base + "pack/", true}, {base + "other/", true}}, base),
            (std::vector<std::string>{"pack/B.DEM", "pack/a.dem", "pack/sub/c.dem", "pack/sub/deeper/d.dem",
                                      "pack/to-other/e.dem"}));
  // A folder read alone first gives its subfolders later, its files once.
  EXPECT_EQ(Found({{base + "pack/", false}, {base + "pack/sub/../", true}}, base),
            (std::vector<std::string>{"pack/B.DEM", "pack/a.dem", "pack/sub/../sub/c.dem",
                                      "pack/sub/../sub/deeper/d.dem", "pack/sub/../to-other/e.dem"}));
  // With stop already set, no file is reported at all.
  std::atomic<bool> stop = true;
  size_t calls = 0;
  FindDemoFiles({{base + "pack/", true}}, stop, [&](const DemoFile&) { ++calls; });
  EXPECT_EQ(calls, 0u);
}

TEST(LibraryFolders, UserFoldersComeOnceAfterTheGames) {
  // The user folders are compared without regard to case, so "/A/Demos/" is dropped as the same as
  // "/a/demos", whose spelling is kept with a trailing slash added.
  const auto folders = LibraryFolders(nullptr, {"/a/demos", "/A/Demos/", "/b"});
  ASSERT_EQ(folders.size(), 2u);
  EXPECT_EQ(folders[0].path, "/a/demos/");
  EXPECT_TRUE(folders[0].withSubfolders);
  EXPECT_EQ(folders[1].path, "/b/");
  // Folders written oddly by hand: one spelling each, the same folder once.
  const auto odd = LibraryFolders(nullptr, {"/farm/edge///", "/farm//edge", "c:/FARM/D000/", "//server/demos"});
  std::vector<std::string> paths;
  for (const LibraryFolder& f : odd) paths.push_back(f.path);
  EXPECT_EQ(paths, (std::vector<std::string>{"/farm/edge/", "C:/FARM/D000/", "//server/demos/"}));
}

// kept.dem matches its index entry; changed.dem's entry has a later write time; earlier.dem's
// entry has no story; new.dem is not indexed; gone.dem is indexed but no longer on disk.
TEST(LibraryScan, UnchangedDemosComeFromTheIndexOthersAreReadAnew) {
  TempFolder folder;
  folder.Write("kept.dem", db::HalfLife("cstrike", "de_dust2", "", 4000));
  folder.Write("changed.dem", db::HalfLife("cstrike", "de_inferno", "", 4000));
  folder.Write("new.dem", db::HalfLife("valve", "crossfire", "", 4000));
  folder.Write("earlier.dem", db::HalfLife("valve", "stalkyard", "", 4000));
  std::vector<LibraryDemo> indexed;
  std::atomic<bool> stop = false;
  FindDemoFiles({{folder.Folder(), false}}, stop, [&](const DemoFile& f) {
    if (f.path.find("new.dem") != std::string::npos) return;
    // The map text "from the index" shows which demos were taken from the index rather than read
    // again.
    LibraryDemo d{f.path, f.size, f.writeTime, true, {}, DemoStory()};
    d.summary.map = "from the index";
    // An index of the release before kept no events: the demo is read again.
    if (f.path.find("earlier.dem") != std::string::npos) d.story.reset();
    if (f.path.find("changed.dem") != std::string::npos) d.writeTime += 1;
    indexed.push_back(d);
  });
  LibraryDemo vanished{folder.File("gone.dem"), 1, 1, true, {}, {}};
  indexed.push_back(vanished);

  std::vector<ScanReport> reports;
  // With 3 as the last argument, the reports come at 0, 3 and 4 done. The first announces the
  // total of 4, which leaves the vanished gone.dem out.
  ScanLibrary({{folder.Folder(), false}}, indexed, stop, [&](ScanReport r) { reports.push_back(std::move(r)); }, 3);
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(reports[0].done, 0u) << "first how many there are";
  EXPECT_EQ(reports[0].total, 4u);
  EXPECT_FALSE(reports[1].finished);
  EXPECT_EQ(reports[1].done, 3u);
  EXPECT_TRUE(reports[2].finished);
  EXPECT_EQ(reports[2].done, 4u);
  EXPECT_EQ(reports[2].total, 4u);
  // Only kept.dem may keep the index's map; the changed, story-less and new demos must carry the
  // map read from their files.
  std::map<std::string, std::string> maps;
  for (const ScanReport& r : reports) {
    for (const LibraryDemo& d : r.demos) maps[path::FileNameOf(d.path)] = d.summary.map;
  }
  EXPECT_EQ(maps, (std::map<std::string, std::string>{{"changed.dem", "de_inferno"},
                                                      {"earlier.dem", "stalkyard"},
                                                      {"kept.dem", "from the index"},
                                                      {"new.dem", "crossfire"}}));
  for (const ScanReport& r : reports) {
    for (const LibraryDemo& d : r.demos) EXPECT_TRUE(d.story) << d.path << ": its events were read";
  }

  reports.clear();
  // With stop set before the call, not even the first count is reported.
  stop = true;
  ScanLibrary({{folder.Folder(), false}}, indexed, stop, [&](ScanReport r) { reports.push_back(std::move(r)); });
  EXPECT_TRUE(reports.empty()) << "a stopped scan reports nothing more";
}

// The map is "de_" plus the name's first four characters, e.g. "nuke.dem" gives "de_nuke" and
// "aztec.dem" gives "de_azte".
LibraryDemo Listed(const std::string& name, const std::string& date, uint64_t size, std::vector<DemoPlayer> players) {
  LibraryDemo d;
  d.path = "/d/" + name;
  d.size = size;
  d.read = true;
  d.summary.game = "HL";
  d.summary.mod = "cstrike";
  d.summary.map = "de_" + name.substr(0, 4);
  d.summary.date = date;
  d.summary.players = std::move(players);
  return d;
}

// Cells of the shown rows only, top to bottom, so a search's filter and the current sort show in
// the result.
std::vector<std::string> Column(const LibraryList& list, LibraryColumn column) {
  std::vector<std::string> cells;
  for (size_t row = 0; row < list.Shown(); ++row) cells.push_back(list.Cell(row, column));
  return cells;
}

TEST(LibraryList, SortsByValueSearchesAndCounts) {
  LibraryList list;
  // Dates are day first: as text "02.01.2020" sorts before "10.12.2019", so the newest-first
  // start, dust then aztec a second earlier then nuke, needs the dates read as values.
  list.Update({Listed("nuke.dem", "10.12.2019, 09:00:00", 900, {{"Alpha", {}, false}}),
               Listed("dust.dem", "02.01.2020, 08:00:00", 10000, {}),
               Listed("aztec.dem", "02.01.2020, 07:59:59", 2000, {{"Alpha", {}, false}, {"Bravo", {}, false}})});
  // The newest first at the start.
  EXPECT_EQ(Column(list, LibraryColumn::Demo), (std::vector<std::string>{"dust.dem", "aztec.dem", "nuke.dem"}));
  // The first click on a column sorts up (900, 2000, 10000) and a second click on it sorts down.
  list.SortBy(LibraryColumn::Size);
  EXPECT_EQ(Column(list, LibraryColumn::Demo), (std::vector<std::string>{"nuke.dem", "aztec.dem", "dust.dem"}));
  list.SortBy(LibraryColumn::Size);
  EXPECT_EQ(Column(list, LibraryColumn::Demo), (std::vector<std::string>{"dust.dem", "aztec.dem", "nuke.dem"}));
  // Clicking Date after the newest-first start sorts oldest first.
  list.SortBy(LibraryColumn::Date);
  EXPECT_EQ(Column(list, LibraryColumn::Demo), (std::vector<std::string>{"nuke.dem", "aztec.dem", "dust.dem"}));
  list.SortBy(LibraryColumn::Players);
  EXPECT_EQ(Column(list, LibraryColumn::Players), (std::vector<std::string>{"0", "1", "2"}));
  // The mod cstrike is shown under one game name in every row.
  EXPECT_EQ(Column(list, LibraryColumn::Game), (std::vector<std::string>(3, "Counter-Strike")));
  EXPECT_EQ(list.StatusText(std::nullopt), "3 demos");

  // The search ignores case and matches player names here: nuke and aztec have the player Alpha,
  // and they keep the player-count order.
  list.Search("alpha");
  EXPECT_EQ(Column(list, LibraryColumn::Demo), (std::vector<std::string>{"nuke.dem", "aztec.dem"}));
  EXPECT_EQ(list.StatusText(std::nullopt), "2 of 3 demos");
  // While reading, the status counts done of total with thousands grouped; with 0 of 0 it shows no
  // numbers.
  EXPECT_EQ(list.StatusText(std::pair<size_t, size_t>{300, 1234}), "Reading 300 of 1,234 demos\u2026");
  EXPECT_EQ(list.StatusText(std::pair<size_t, size_t>{0, 0}), "Reading demos\u2026");

  // The same path replaces its row, so the total stays 3, and the new nuke.dem without players
  // drops out of the "alpha" search.
  list.Update({Listed("nuke.dem", "10.12.2019, 09:00:00", 900, {})});
  EXPECT_EQ(list.Total(), 3u) << "the same path replaces its row";
  EXPECT_EQ(Column(list, LibraryColumn::Demo), (std::vector<std::string>{"aztec.dem"}));
  list.Remove("/d/aztec.dem");
  EXPECT_EQ(list.StatusText(std::nullopt), "0 of 2 demos");
  // KeepOnly drops every other path, and an empty search clears the filter.
  list.KeepOnly({"/d/dust.dem"});
  list.Search("");
  EXPECT_EQ(Column(list, LibraryColumn::Demo), (std::vector<std::string>{"dust.dem"}));
  EXPECT_EQ(GroupedNumber(1234567), "1,234,567");
  EXPECT_EQ(GroupedNumber(100), "100");
}

// A keystroke filters the sorted list instead of sorting again: whatever the
// column, the direction, the query and demos arriving meanwhile, the rows
// are the unfiltered order's rows whose file name holds the word.
// Kills, rounds, the score and chat lines come from the demo's events and
// sort by value; a demo whose events were not read shows none.
TEST(LibraryList, TheStoryColumnsSortByValue) {
  // Kill i falls into round i / 3 + 1, so 12 kills end in round 4 and 2 kills stay in round 1.
  // Scores are added in the order given, and chat events are left empty.
  auto withStory = [](const std::string& name, size_t kills, std::vector<std::pair<std::string, int>> scores,
                      size_t chat) {
    LibraryDemo d = Listed(name, "01.01.2024, 10:00:00", 100, {});
    DemoEvents events;
    for (size_t i = 0; i < kills; ++i) {
      DemoEvent& e = events.events.emplace_back();
      e.kind = DemoEventKind::Kill;
      e.killer = "A";
      e.victim = "B";
      e.round = static_cast<int>(i / 3 + 1);
    }
    for (const auto& [team, score] : scores) {
      DemoEvent& e = events.events.emplace_back();
      e.kind = DemoEventKind::Score;
      e.team = team;
      e.score = score;
    }
    for (size_t i = 0; i < chat; ++i) events.events.emplace_back().kind = DemoEventKind::Chat;
    d.story = StoryOf(events);
    return d;
  };
  LibraryList list;
  LibraryDemo unread = Listed("unread.dem", "01.01.2024, 10:00:00", 100, {});
  list.Update({withStory("many.dem", 12, {{"Terrorists", 3}, {"Counter-Terrorists", 16}, {"Terrorists", 14}}, 2),
               withStory("few.dem", 2, {{"Terrorists", 9}, {"Counter-Terrorists", 4}}, 30), unread,
               withStory("none.dem", 0, {}, 0)});
  list.SortBy(LibraryColumn::Kills);
  // Sorting up, the demo without a story comes first with empty cells, ahead of none.dem with its
  // zeros.
  EXPECT_EQ(Column(list, LibraryColumn::Demo), (std::vector<std::string>{"unread.dem", "none.dem", "few.dem", "many.dem"}));
  EXPECT_EQ(Column(list, LibraryColumn::Kills), (std::vector<std::string>{"", "0", "2", "12"}));
  EXPECT_EQ(Column(list, LibraryColumn::Rounds), (std::vector<std::string>{"", "0", "1", "4"}));
  // none.dem has no score events and shows an empty score. many.dem shows 16–14, not 16–3: its
  // Terrorists' 3 gives way to their later 14, and the higher number comes first.
  EXPECT_EQ(Column(list, LibraryColumn::Score),
            (std::vector<std::string>{"", "", "9\u20134", "16\u201314"}));
  list.SortBy(LibraryColumn::Chat);
  // By chat lines many.dem with 2 comes before few.dem with 30, although it has more kills.
  EXPECT_EQ(Column(list, LibraryColumn::Demo), (std::vector<std::string>{"unread.dem", "none.dem", "many.dem", "few.dem"}));
  list.SortBy(LibraryColumn::Score);
  // A second click sorts down, and 16–14 ranks above 9–4.
  list.SortBy(LibraryColumn::Score);
  EXPECT_EQ(Column(list, LibraryColumn::Demo).front(), "many.dem") << "16 to 14 is the higher score";
}

TEST(LibraryList, SearchKeepsTheSortedOrderOfTheWholeList) {
  LibraryList list;
  std::vector<LibraryDemo> demos;
  for (int i = 0; i < 240; ++i) {
    // i % 7 and i * 37 % 101 together fix i below 707, so all 240 names differ and Update never
    // replaces a row here.
    const std::string name = "m" + std::to_string(i % 7) + "x" + std::to_string(i * 37 % 101) + ".dem";
    demos.push_back(Listed(name, "0" + std::to_string(1 + i % 9) + ".01.2020, 08:00:00",
                           static_cast<uint64_t>(i * 7919 % 500), std::vector<DemoPlayer>(static_cast<size_t>(i % 4))));
  }
  // Only the first 200 are listed now; the other 40 arrive later while a search is active.
  list.Update(std::vector<LibraryDemo>(demos.begin(), demos.begin() + 200));
  // The unfiltered order's rows that hold the word.
  auto reference = [&](const std::string& word) {
    list.Search("");
    std::vector<std::string> kept;
    for (const std::string& file : Column(list, LibraryColumn::Demo)) {
      if (file.find(word) != std::string::npos) kept.push_back(file);
    }
    return kept;
  };
  auto expect = [&](const std::string& word, const std::string& what) {
    const std::vector<std::string> kept = reference(word);
    list.Search(word);
    EXPECT_EQ(Column(list, LibraryColumn::Demo), kept) << what << ", \"" << word << "\"";
  };
  // Each column is clicked twice so both directions are checked, with words that are prefixes of
  // one another and the empty word.
  for (const LibraryColumn column : {LibraryColumn::Size, LibraryColumn::Date, LibraryColumn::Players,
                                     LibraryColumn::Demo, LibraryColumn::Map}) {
    for (int direction = 0; direction < 2; ++direction) {
      list.SortBy(column);
      for (const std::string word : {"m3", "m3x1", "m3x", "x4", ""}) expect(word, "sorted");
    }
  }
  list.Search("m5");
  // The new demos must slot into the sorted order and pass the filter, as if they had been there
  // before the search.
  list.Update(std::vector<LibraryDemo>(demos.begin() + 200, demos.end()));
  const std::vector<std::string> during = Column(list, LibraryColumn::Demo);
  EXPECT_EQ(during, reference("m5")) << "demos that came during a search";
}

}  // namespace

#include <condition_variable>

#include "app/dem_association.h"
#include "library/demo_library.h"
#include "core/ini_file.h"
#include "fakes/fake_ports.h"

namespace {

// Waits on the worker's wake-ups until the reading has ended.
void ReadToTheEnd(DemoLibrary& library, std::mutex& mutex, std::condition_variable& woken, int& wakes) {
  // At most 1000 rounds of up to 50 ms each. The counter is reset and the lock released before
  // TakeReports, so a wake from the worker does not wait on this thread while reports are taken.
  for (int round = 0; round < 1000 && library.Reading(); ++round) {
    std::unique_lock<std::mutex> lock(mutex);
    woken.wait_for(lock, std::chrono::milliseconds(50), [&] { return wakes > 0; });
    wakes = 0;
    lock.unlock();
    library.TakeReports();
  }
}

// Folders written oddly into the settings by hand are the user's folders in
// one spelling each, and each can be removed as shown.
TEST(DemoLibrary, UserFoldersHaveOneSpellingEach) {
  TempFolder folder;
  // Folders are separated by "|". The two /farm/edge spellings become one, the drive letter is
  // upper-cased, and "/" stays as it is.
  folder.Write("Reeltender.ini", "[Library]\r\nFolders=/farm/edge///|/farm//edge|c:/FARM/D000/|/\r\n");
  IniFile ini(folder.File("Reeltender.ini"));
  FakeClock clock;
  DebugLog log(platform::TimeOf(clock), folder.File("Debug.txt"));
  DemoLibrary library(Settings(ini), log, std::nullopt, folder.File("Reeltender.library"), [] {});
  // Folders are shown without their trailing slash, and RemoveFolder takes that shown spelling.
  EXPECT_EQ(library.UserFolders(), (std::vector<std::string>{"/farm/edge", "C:/FARM/D000", "/"}));
  library.RemoveFolder("/farm/edge");
  EXPECT_EQ(library.UserFolders(), (std::vector<std::string>{"C:/FARM/D000", "/"}));
}

TEST(DemoLibrary, ReadsTheFoldersKeepsTheIndexAndForgetsVanishedDemos) {
  TempFolder folder;
  fs::create_directories(folder.File("demos/sub"));
  folder.Write("demos/a.dem", db::HalfLife("cstrike", "de_nuke", "", 4000));
  folder.Write("demos/sub/b.dem", db::HalfLife("cstrike", "de_dust", "", 4000));
  IniFile ini(folder.File("Reeltender.ini"));
  FakeClock clock;
  DebugLog log(platform::TimeOf(clock), folder.File("Debug.txt"));
  std::mutex mutex;
  std::condition_variable woken;
  int wakes = 0;
  // Counts a wake under the mutex and notifies, so ReadToTheEnd cannot miss one that comes before
  // it starts waiting.
  auto wake = [&] {
    const std::lock_guard<std::mutex> lock(mutex);
    ++wakes;
    woken.notify_one();
  };
  const std::string index = folder.File("Reeltender.library");
  {
    DemoLibrary library(Settings(ini), log, std::nullopt, index, wake);
    library.Open();
    EXPECT_EQ(library.List().Total(), 0u);
    // Adding a folder reads it with its subfolders, so sub/b.dem counts too, and stores the folder
    // in the settings.
    library.AddFolder(folder.File("demos"));
    ReadToTheEnd(library, mutex, woken, wakes);
    EXPECT_EQ(library.List().Total(), 2u);
    EXPECT_EQ(library.StatusText(), "2 demos");
    EXPECT_EQ(Settings(ini).Read(settings::kLibraryFolders), folder.File("demos"));
  }
  ASSERT_EQ(LoadLibraryIndex(index).demos.size(), 2u);

  fs::remove(folder.File("demos/sub/b.dem"));
  DemoLibrary again(Settings(ini), log, std::nullopt, index, wake);
  again.Open();
  // The saved index fills the list at Open, before any reading; the reading then drops the deleted
  // b.dem.
  EXPECT_EQ(again.List().Total(), 2u) << "the index is shown at once";
  ReadToTheEnd(again, mutex, woken, wakes);
  EXPECT_EQ(again.List().Total(), 1u);
  // Removing the last folder reads again, empties the list and clears the setting.
  again.RemoveFolder(folder.File("demos"));
  ReadToTheEnd(again, mutex, woken, wakes);
  EXPECT_EQ(again.List().Total(), 0u);
  EXPECT_EQ(Settings(ini).Read(settings::kLibraryFolders), "");
}

TEST(DemAssociation, UntickingRemovesExactlyWhatTickingAdded) {
  const std::string exe = "C:\\Games\\TAV\\Reeltender.exe";
  struct Case {
    const char* name;
    bool demKeyThere, openWithThere;
  };
  // Three starting states: no .dem key, a .dem key with another program's default and open-with
  // list, and a .dem key without that list.
  for (const Case& c : {Case{"nothing there", false, false}, Case{"another program owns .dem", true, true},
                        Case{".dem without its list", true, false}}) {
    FakeRegistry registry;
    if (c.demKeyThere) registry.WriteString(platform::Hive::CurrentUser, "Software\\Classes\\.dem", "", "Valve.Demo");
    if (c.openWithThere) {
      registry.WriteString(platform::Hive::CurrentUser, "Software\\Classes\\.dem\\OpenWithProgids", "Other.Demo", "");
    }
    // Keys and strings are copied before offering, so removal can be checked against exactly this
    // starting state.
    const auto keys = registry.keys;
    const auto strings = registry.strings;
    EXPECT_FALSE(DemFilesOfferProgram(registry, exe)) << c.name;
    const std::string created = OfferForDemFiles(registry, exe);
    EXPECT_TRUE(DemFilesOfferProgram(registry, exe)) << c.name;
    // The offer counts only for the exact program path it was made for.
    EXPECT_FALSE(DemFilesOfferProgram(registry, "C:\\Elsewhere\\Reeltender.exe")) << c.name;
    EXPECT_EQ(registry.ReadString(platform::Hive::CurrentUser,
                                  "Software\\Classes\\TAVReeltender.Demo\\shell\\open\\command", ""),
              "\"C:\\Games\\TAV\\Reeltender.exe\" \"%1\"");
    if (c.demKeyThere) {
      EXPECT_EQ(registry.ReadString(platform::Hive::CurrentUser, "Software\\Classes\\.dem", ""), "Valve.Demo")
          << "the default another program set stays";
    }
    // RemoveDemOffer takes what OfferForDemFiles returned and must leave the set of keys as it
    // was.
    RemoveDemOffer(registry, created);
    EXPECT_EQ(registry.keys, keys) << c.name;
    // Entries with an empty value are dropped before the strings are compared.
    std::erase_if(registry.strings, [](const auto& entry) { return entry.second.empty(); });
    EXPECT_EQ(registry.strings, strings) << c.name;
  }
}

}  // namespace
