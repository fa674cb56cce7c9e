#include "library/demo_search.h"

#include "core/case_folding.h"
#include "core/utf8.h"
#include "games/game_table.h"

SearchableDemo MakeSearchable(std::string_view fileName, const DemoSummary& demo) {
  SearchableDemo searchable;
  searchable.file = FoldCase(fileName);
  searchable.map = FoldCase(utf8::FromDemo(demo.map));
  const std::string mod = utf8::FromDemo(demo.mod);
  searchable.game = FoldCase(SteamTitle(EngineNamed(demo.game), demo.mod) + "\n" + mod);
  for (const DemoPlayer& player : demo.players.value_or(std::vector<DemoPlayer>())) {
    searchable.players += FoldCase(utf8::FromDemo(player.Name)) + "\n";
    if (player.SteamId64) searchable.players += std::to_string(*player.SteamId64) + "\n";
  }
  return searchable;
}

DemoQuery::DemoQuery(std::string_view utf8Words) {
  static constexpr std::pair<std::string_view, Field> kPrefixes[] = {
      {"map:", Field::Map}, {"player:", Field::Player}, {"game:", Field::Game}};
  const std::string folded = FoldCase(utf8Words);
  size_t at = 0;
  while (at < folded.size()) {
    const size_t start = folded.find_first_not_of(" \t\r\n", at);
    if (start == std::string::npos) break;
    const size_t end = std::min(folded.find_first_of(" \t\r\n", start), folded.size());
    std::string_view word(folded.data() + start, end - start);
    at = end;
    Field field = Field::Any;
    for (const auto& [prefix, which] : kPrefixes) {
      if (word.substr(0, prefix.size()) == prefix) {
        field = which;
        word.remove_prefix(prefix.size());
        break;
      }
    }
    // "map:" with nothing after it asks for nothing.
    if (!word.empty()) words_.push_back({field, std::string(word)});
  }
}

bool DemoQuery::Matches(const SearchableDemo& demo) const {
  for (const Word& word : words_) {
    auto in = [&](const std::string& field) { return field.find(word.text) != std::string::npos; };
    bool found = false;
    switch (word.field) {
      case Field::Map:
        found = in(demo.map);
        break;
      case Field::Player:
        found = in(demo.players);
        break;
      case Field::Game:
        found = in(demo.game);
        break;
      case Field::Any:
        found = in(demo.file) || in(demo.map) || in(demo.game) || in(demo.players);
        break;
    }
    if (!found) return false;
  }
  return true;
}
