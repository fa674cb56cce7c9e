// Valve's text format of key-value blocks (.vdf, .acf):
//   "key" "value"   "key" { ... }   // comment
// Keys and values are quoted (with \\ and \" escapes) or bare words.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct VdfNode {
  std::string key;
  std::string value;              // of a key with a text
  std::vector<VdfNode> children;  // of a key with a block
  bool block = false;

  // The first child of that key, without regard to case; null when none.
  const VdfNode* Find(std::string_view key) const;
  // The text of that child; null when it is missing or a block.
  const std::string* Text(std::string_view key) const;
  // Follows a path of keys through nested blocks.
  const VdfNode* Path(std::initializer_list<std::string_view> keys) const;
};

// The top level as one block; empty when the text is broken or cut short.
std::optional<VdfNode> ParseVdf(std::string_view text);

// Reads and parses a file; empty when it is missing, unreadable or broken.
std::optional<VdfNode> ReadVdfFile(const std::string& path);
