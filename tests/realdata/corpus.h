// The shared corpus of real demos and configs, read from its manifest.
// Tests skip with a message when the corpus is not beside the project.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "support/corpus_folder.h"

namespace corpus {

inline std::filesystem::path Folder() { return HostFolder(); }

// One table row of the manifest, by column name.
using Row = std::map<std::string, std::string>;

// Splits a table line at its bars; "\|" is a bar inside a cell.
inline std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::string cell;
  auto finish = [&] {
    const auto begin = cell.find_first_not_of(' ');
    const auto end = cell.find_last_not_of(' ');
    cells.push_back(begin == std::string::npos ? "" : cell.substr(begin, end - begin + 1));
    cell.clear();
  };
  for (size_t i = 1; i < line.size(); ++i) {  // line[0] is the leading bar
    if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '|') {
      cell.push_back('|');
      ++i;
    } else if (line[i] == '|') {
      finish();
    } else {
      cell.push_back(line[i]);
    }
  }
  return cells;
}

// The rows of the table under the heading that starts with `heading`.
inline std::vector<Row> Table(const std::string& heading) {
  std::ifstream in(Folder() / "MANIFEST.md");
  std::string line;
  while (std::getline(in, line) && line.rfind(heading, 0) != 0) {
  }
  std::vector<std::string> header;
  std::vector<Row> rows;
  while (std::getline(in, line)) {
    if (line.rfind("## ", 0) == 0) break;
    if (line.rfind("|", 0) != 0 || line.rfind("|---", 0) == 0) continue;
    const auto cells = Cells(line);
    if (header.empty()) {
      header = cells;
      continue;
    }
    Row row;
    for (size_t i = 0; i < header.size() && i < cells.size(); ++i) row[header[i]] = cells[i];
    rows.push_back(row);
  }
  return rows;
}

inline std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline size_t Count(const std::string& bytes, const std::string& pattern) {
  size_t n = 0;
  for (size_t at = bytes.find(pattern); at != std::string::npos; at = bytes.find(pattern, at + 1)) ++n;
  return n;
}

}  // namespace corpus

#define SKIP_WITHOUT_CORPUS() SKIP_WITHOUT_CORPUS_AT(corpus::Folder())
