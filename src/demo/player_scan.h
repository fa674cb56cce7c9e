// Finds player names in a Half-Life 1 demo: the text after each "name\" of
// the engine's info strings, in a fixed window of the file.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

inline constexpr uint64_t kPlayerScanStart = 25000;
inline constexpr uint64_t kPlayerScanEnd = 300000;

// The distinct names (case-sensitive) in the order they first appear.
std::vector<std::string> ScanPlayerNames(std::string_view window);

// Reads at most the scan window; empty when the file cannot be opened.
std::optional<std::vector<std::string>> ScanPlayerFile(const std::string& path);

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
