// Finding demos by the words a user types: every word must match the file
// name, the map, the game or mod, a player's name or a player's SteamID64,
// or a chat line, letter case aside; "map:", "player:" and "game:" before a
// word keep it to that field. What happened in the demo is asked with
// "chat:", "kill:" (NAME killed someone), "killed:" (NAME was killed),
// "weapon:", "hs:" (NAME made a headshot kill), "multikill:N" (a player
// made N or more kills within one round, or within 20 seconds in a game
// without rounds) and "bookmark:"; with "player:NAME", "multikill:" and
// "weapon:" ask about that player. One matcher for the library's search box
// and the command line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "demo/demo_summary.h"
#include "library/demo_story.h"

// A demo's texts as the search compares them: UTF-8, case folded.
struct SearchableDemo {
  std::string file, map, game, players;  // players: a line per name and per SteamID64
  std::string chat;                      // a line per chat line
  struct Kill {
    std::string killer, victim, weapon;
    bool headshot = false;
    int round = 0;
    float seconds = 0;
  };
  std::vector<Kill> kills;  // in the demo's order; not the world's, nor suicides
  bool rounds = false;      // the game has rounds
  bool bookmarks = false;
};

// `fileName` is UTF-8; the summary's texts are as the demo holds them, the
// story's UTF-8.
SearchableDemo MakeSearchable(std::string_view fileName, const DemoSummary& demo, const DemoStory* story = nullptr);

class DemoQuery {
 public:
  explicit DemoQuery(std::string_view utf8Words);
  bool Empty() const { return words_.empty(); }
  bool Matches(const SearchableDemo& demo) const;
  // Which of the story's events the words about what happened found (chat,
  // kills, multi-kills, bookmarks; plain words in chat lines), by index.
  std::vector<bool> MarkedEvents(const DemoStory& story) const;

 private:
  enum class Field { Any, Map, Player, Game, Chat, Kill, Killed, Weapon, Headshot, Multikill, Bookmark };
  struct Word {
    Field field;
    std::string text;  // case folded
  };
  bool Found(const Word& word, const SearchableDemo& demo) const;
  std::vector<Word> words_;
  std::string player_;  // the player the words ask about: the last "player:" word
};

// The words the search understands, as the search box's tooltip says them.
inline constexpr const char* kSearchHelp =
    "Every word must match: the file, map, game, a player or a chat line.\n"
    "map:, player:, game: keep a word to that field.\n"
    "chat:WORD  a chat line holds the word\n"
    "kill:NAME  NAME killed someone\n"
    "killed:NAME  NAME was killed\n"
    "weapon:NAME  someone killed with it\n"
    "hs:NAME  NAME made a headshot kill\n"
    "multikill:N  a player made N kills in one round (20 s without rounds)\n"
    "bookmark:  the demo has bookmarks\n"
    "player:NAME binds multikill: and weapon: to that player.";

// Kills within one round, or within this long where the game has no rounds.
inline constexpr float kMultikillSeconds = 20;
