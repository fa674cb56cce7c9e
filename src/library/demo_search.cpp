/*
 * Turns a demo's summary and story into case-folded texts plus a list of kills, and parses a typed
 * query into words each tied to a field. Matches needs every word to be found in the demo, while
 * MarkedEvents finds which of a story's events the words point at. Both drop the world's kills and
 * suicides the same way and share one multi-kill window. The "player:" word binds the weapon and
 * multi-kill words wherever it stands in the query, because parsing finishes before any test runs.
 */
#include "library/demo_search.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>

#include "core/case_folding.h"
#include "core/utf8.h"
#include "games/game_table.h"

namespace {

// This is a plain substring test. An empty `text` is held by every field, so an unset player_ lets
// any killer count.
bool Holds(const std::string& field, const std::string& text) { return field.find(text) != std::string::npos; }

// Each kill of each player whose name holds `player`, with the first of
// that player's kills in the same round (or within kMultikillSeconds
// without rounds): `visit(kills, first, last)`.
template <class Kill, class Visit>
void ForEachKillTogether(const std::vector<Kill>& all, bool rounds, const std::string& player, Visit visit) {
  // Killers are grouped by their exact folded name, and each group's kills stay in the demo's
  // order.
  std::map<std::string, std::vector<const Kill*>> byKiller;
  for (const Kill& kill : all) {
    if (Holds(kill.killer, player)) byKiller[kill.killer].push_back(&kill);
  }
  for (const auto& [killer, kills] : byKiller) {
    size_t first = 0;
    // This is a sliding window: for each kill `last`, `first` moves forward until both lie in one
    // round or within kMultikillSeconds, stopping at `last` at the latest since a kill is never
    // apart from itself. For example, without rounds and kills at 0, 5 and 30 s, the windows hold
    // 1, 2, then 1 kill (30 is 25 s after 5), so the most together is 2.
    for (size_t last = 0; last < kills.size(); ++last) {
      auto apart = [&] {
        return rounds ? kills[first]->round != kills[last]->round
                      : kills[last]->seconds - kills[first]->seconds > kMultikillSeconds;
      };
      while (apart()) ++first;
      visit(kills, first, last);
    }
  }
}

size_t MostKillsTogether(const SearchableDemo& demo, const std::string& player) {
  size_t most = 0;
  ForEachKillTogether(demo.kills, demo.rounds, player,
                      [&](const auto&, size_t first, size_t last) { most = std::max(most, last - first + 1); });
  return most;
}

// "multikill:N": N or more, at least one.
std::optional<size_t> LeastKills(const std::string& text) {
  size_t least = 0;
  // The whole text must be a number: "3" gives 3 and "0" gives 1. "3x", "-1" or a value too big
  // for size_t give none, and such a word matches no demo.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), least);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return std::max<size_t>(least, 1);
}

// A story's kill as the search sees it, with the event it came from.
struct StoryKill {
  // Carries the event index beside the fields ForEachKillTogether reads, so the same window code
  // can mark events.
  std::string killer, victim, weapon;
  bool headshot = false;
  int round = 0;
  float seconds = 0;
  size_t event = 0;
};

}  // namespace

SearchableDemo MakeSearchable(std::string_view fileName, const DemoSummary& demo, const DemoStory* story) {
  SearchableDemo searchable;
  searchable.file = FoldCase(fileName);
  searchable.map = FoldCase(utf8::FromDemo(demo.map));
  const std::string mod = utf8::FromDemo(demo.mod);
  // The game field holds the Steam title and the mod name on separate lines, so a word can match
  // either.
  searchable.game = FoldCase(SteamTitle(EngineNamed(demo.game), demo.mod) + "\n" + mod);
  for (const DemoPlayer& player : demo.players.value_or(std::vector<DemoPlayer>())) {
    searchable.players += FoldCase(utf8::FromDemo(player.Name)) + "\n";
    if (player.SteamId64) searchable.players += std::to_string(*player.SteamId64) + "\n";
  }
  // Without a story, the chat and kills stay empty and rounds and bookmarks stay false, so words
  // about them find nothing.
  if (story == nullptr) return searchable;
  for (const DemoStory::Event& e : story->events) {
    switch (e.kind) {
      case DemoEventKind::Chat: searchable.chat += FoldCase(story->Text(e.second)) + "\n"; break;
      case DemoEventKind::Kill: {
        const std::string& killer = story->Text(e.first);
        const std::string& victim = story->Text(e.second);
        // Kills with no killer (the world's) and suicides are left out, and the names are compared
        // before case folding.
        if (killer.empty() || killer == victim) break;
        searchable.kills.push_back({FoldCase(killer), FoldCase(victim), FoldCase(story->Text(e.third)),
                                    (e.flags & DemoStory::kHeadshot) != 0, e.round, e.seconds});
        break;
      }
      case DemoEventKind::RoundStart: searchable.rounds = true; break;
      case DemoEventKind::Bookmark: searchable.bookmarks = true; break;
      default: break;
    }
  }
  return searchable;
}

DemoQuery::DemoQuery(std::string_view utf8Words) {
  static constexpr std::pair<std::string_view, Field> kPrefixes[] = {
      {"map:", Field::Map},         {"player:", Field::Player}, {"game:", Field::Game},
      {"chat:", Field::Chat},       {"kill:", Field::Kill},     {"killed:", Field::Killed},
      {"weapon:", Field::Weapon},   {"hs:", Field::Headshot},   {"multikill:", Field::Multikill},
      {"bookmark:", Field::Bookmark}};
  const std::string folded = FoldCase(utf8Words);
  size_t at = 0;
  while (at < folded.size()) {
    const size_t start = folded.find_first_not_of(" \t\r\n", at);
    if (start == std::string::npos) break;
    const size_t end = std::min(folded.find_first_of(" \t\r\n", start), folded.size());
    std::string_view word(folded.data() + start, end - start);
    at = end;
    Field field = Field::Any;
    // The first prefix in table order that the word starts with decides its field. "killed:" is
    // not taken by "kill:" because the fifth character differs.
    for (const auto& [prefix, which] : kPrefixes) {
      if (word.substr(0, prefix.size()) == prefix) {
        field = which;
        word.remove_prefix(prefix.size());
        break;
      }
    }
    // The last non-empty "player:" word sets player_. It is still kept as a Player word that must
    // match the demo's players.
    if (field == Field::Player && !word.empty()) player_ = std::string(word);
    // "map:" with nothing after it asks for nothing; "bookmark:" asks for bookmarks.
    if (!word.empty() || field == Field::Bookmark) words_.push_back({field, std::string(word)});
  }
}

bool DemoQuery::Found(const Word& word, const SearchableDemo& demo) const {
  const std::string& text = word.text;
  auto anyKill = [&demo](auto&& test) { return std::any_of(demo.kills.begin(), demo.kills.end(), test); };
  switch (word.field) {
    case Field::Map: return Holds(demo.map, text);
    case Field::Player: return Holds(demo.players, text);
    case Field::Game: return Holds(demo.game, text);
    case Field::Chat: return Holds(demo.chat, text);
    case Field::Kill: return anyKill([&](const auto& k) { return Holds(k.killer, text); });
    case Field::Killed: return anyKill([&](const auto& k) { return Holds(k.victim, text); });
    case Field::Headshot: return anyKill([&](const auto& k) { return k.headshot && Holds(k.killer, text); });
    case Field::Weapon:
      return anyKill([&](const auto& k) { return Holds(k.weapon, text) && Holds(k.killer, player_); });
    case Field::Multikill: {
      const std::optional<size_t> least = LeastKills(text);
      // Needs the bound player, or any killer when none is bound, to have at least N kills in one
      // window.
      return least && MostKillsTogether(demo, player_) >= *least;
    }
    case Field::Bookmark: return demo.bookmarks;
    case Field::Any:
      // Plain words look in the texts only, not in kill names or weapons.
      return Holds(demo.file, text) || Holds(demo.map, text) || Holds(demo.game, text) || Holds(demo.players, text) ||
             Holds(demo.chat, text);
  }
  return false;
}

bool DemoQuery::Matches(const SearchableDemo& demo) const {
  return std::all_of(words_.begin(), words_.end(), [&](const Word& word) { return Found(word, demo); });
}

std::vector<bool> DemoQuery::MarkedEvents(const DemoStory& story) const {
  std::vector<bool> marked(story.events.size(), false);
  std::vector<StoryKill> kills;
  std::vector<std::pair<size_t, std::string>> chat;
  bool rounds = false;
  // Kills are rebuilt from the story with their event index, under the same filter MakeSearchable
  // uses. rounds is set if a round start appears anywhere in the story.
  for (size_t i = 0; i < story.events.size(); ++i) {
    const DemoStory::Event& e = story.events[i];
    if (e.kind == DemoEventKind::RoundStart) rounds = true;
    if (e.kind == DemoEventKind::Chat) chat.emplace_back(i, FoldCase(story.Text(e.second)));
    if (e.kind != DemoEventKind::Kill) continue;
    // As the search counts them: not the world's, nor suicides.
    const std::string& killer = story.Text(e.first);
    if (killer.empty() || killer == story.Text(e.second)) continue;
    kills.push_back({FoldCase(killer), FoldCase(story.Text(e.second)), FoldCase(story.Text(e.third)),
                     (e.flags & DemoStory::kHeadshot) != 0, e.round, e.seconds, i});
  }
  auto markKills = [&](auto&& test) {
    for (const StoryKill& k : kills) {
      if (test(k)) marked[k.event] = true;
    }
  };
  for (const Word& word : words_) {
    const std::string& text = word.text;
    switch (word.field) {
      // Plain words mark chat lines only, since chat is the one story text they search.
      case Field::Any:
      case Field::Chat:
        for (const auto& [event, line] : chat) {
          if (Holds(line, text)) marked[event] = true;
        }
        break;
      case Field::Kill: markKills([&](const StoryKill& k) { return Holds(k.killer, text); }); break;
      case Field::Killed: markKills([&](const StoryKill& k) { return Holds(k.victim, text); }); break;
      case Field::Headshot: markKills([&](const StoryKill& k) { return k.headshot && Holds(k.killer, text); }); break;
      case Field::Weapon:
        markKills([&](const StoryKill& k) { return Holds(k.weapon, text) && Holds(k.killer, player_); });
        break;
      case Field::Multikill:
        if (const std::optional<size_t> least = LeastKills(text)) {
          ForEachKillTogether(kills, rounds, player_, [&](const auto& together, size_t first, size_t last) {
            // Every kill in each window of at least N is marked. For example, with N = 2 and kills
            // at 0, 5 and 10 s, the windows ending at the second and third kill cover all three.
            if (last - first + 1 < *least) return;
            for (size_t k = first; k <= last; ++k) marked[together[k]->event] = true;
          });
        }
        break;
      case Field::Bookmark:
        for (size_t i = 0; i < story.events.size(); ++i) {
          if (story.events[i].kind == DemoEventKind::Bookmark) marked[i] = true;
        }
        break;
      // These fields describe the whole demo rather than an event, so they mark nothing.
      case Field::Map:
      case Field::Player:
      case Field::Game:
        break;
    }
  }
  return marked;
}
