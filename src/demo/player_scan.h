// Finds the players of a Half-Life 1 demo: the text after each "name\" of
// the engine's info strings, anywhere in the file, and the SteamID64 the
// same info string gives under "*sid".
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "demo/demo_player.h"

// The distinct names (case-sensitive) in the order they first appear, each
// with the first individual account's id found beside it; at most
// kMostPlayersOfADemo.
std::vector<DemoPlayer> ScanPlayers(std::string_view bytes);

// Reads the whole file a block at a time; empty when it cannot be opened.
std::optional<std::vector<DemoPlayer>> ScanPlayerFile(const std::string& path);

// The order a sorted list box shows its lines in: letters without regard to
// case; `name` gives an item's line.
bool ListBoxOrder(const std::string& a, const std::string& b);
template <typename Item, typename Name>
void SortLikeListBox(std::vector<Item>& items, Name name) {
  std::stable_sort(items.begin(), items.end(),
                   [&](const Item& a, const Item& b) { return ListBoxOrder(name(a), name(b)); });
}
inline void SortLikeListBox(std::vector<std::string>& names) {
  SortLikeListBox(names, [](const std::string& n) -> const std::string& { return n; });
}
