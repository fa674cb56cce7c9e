// Finding demos by the words a user types: every word must match the file
// name, the map, the game or mod, a player's name or a player's SteamID64,
// letter case aside; "map:", "player:" and "game:" before a word keep it to
// that field. One matcher for the library's search box and the command line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "demo/demo_summary.h"

// A demo's texts as the search compares them: UTF-8, case folded.
struct SearchableDemo {
  std::string file, map, game, players;  // players: a line per name and per SteamID64
};

// `fileName` is UTF-8; the summary's texts are as the demo holds them.
SearchableDemo MakeSearchable(std::string_view fileName, const DemoSummary& demo);

class DemoQuery {
 public:
  explicit DemoQuery(std::string_view utf8Words);
  bool Empty() const { return words_.empty(); }
  bool Matches(const SearchableDemo& demo) const;

 private:
  enum class Field { Any, Map, Player, Game };
  struct Word {
    Field field;
    std::string text;  // case folded
  };
  std::vector<Word> words_;
};
