/*
 * Collects a demo's bookmarks from two files beside it: the JSON file named after the demo's stem,
 * and the shared _events.txt, whose lines count only when they name this demo. A small JSON reader
 * and a line parser each produce Bookmark values. ReadBookmarks merges them, sorts them by tick,
 * kind and value, and drops duplicates. A file that is missing or too large reads as empty text
 * and gives no marks.
 */
#include "demo/bookmarks.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <string_view>
#include <tuple>

#include "core/file_io.h"
#include "core/file_system.h"
#include "core/path.h"
#include "core/text.h"

namespace {

// No game writes more than this beside one demo; a larger file is no one's.
constexpr size_t kLargestFile = 4 << 20;
// Both readers stop adding marks at this count, so one file cannot grow the list without bound.
constexpr size_t kMostBookmarks = 10000;

// Only a text that is wholly a number in int32_t range counts: "20000" gives 20000, while "2e4" or
// an empty text give nothing.
std::optional<int32_t> Integer(std::string_view digits) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

// The JSON the games write: {"events":[{"name":"Bookmark","value":"General","tick":20000}, …]}.
// A small reader of exactly that: objects of strings and numbers inside the
// "events" array; anything it does not understand ends the reading.
class JsonMarks {
 public:
  explicit JsonMarks(std::string_view text) : text_(text) {}

  std::vector<Bookmark> Read() {
    std::vector<Bookmark> marks;
    const size_t key = text_.find("\"events\"");
    if (key == std::string_view::npos) return marks;
    at_ = key + 8;
    if (!Expect(':') || !Expect('[')) return marks;
    if (Peek() == ']') return marks;
    for (;;) {
      const std::optional<Bookmark> mark = Object();
      if (!mark) return marks;
      // An empty object, or one without a tick, comes back with an empty kind and is skipped, but
      // reading goes on to the next object.
      if (!mark->kind.empty() && marks.size() < kMostBookmarks) marks.push_back(*mark);
      if (Peek() == ',') {
        ++at_;
        continue;
      }
      return marks;
    }
  }

 private:
  char Peek() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\r' || text_[at_] == '\n')) ++at_;
    return at_ < text_.size() ? text_[at_] : '\0';
  }
  bool Expect(char c) {
    if (Peek() != c) return false;
    ++at_;
    return true;
  }
  std::optional<std::string> String() {
    if (!Expect('"')) return std::nullopt;
    std::string out;
    while (at_ < text_.size() && text_[at_] != '"') {
      char c = text_[at_++];
      if (c == '\\' && at_ < text_.size()) {
        c = text_[at_++];
        if (c == 'n') c = '\n';
        else if (c == 't') c = '\t';
        else if (c == 'u') {  // a character's number: kept as a question mark
          at_ = std::min(text_.size(), at_ + 4);
          c = '?';
        }
      }
      out += c;
    }
    if (!Expect('"')) return std::nullopt;
    return out;
  }
  std::optional<std::string> Number() {
    Peek();
    const size_t begin = at_;
    while (at_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[at_])) || text_[at_] == '-')) ++at_;
    if (at_ == begin) return std::nullopt;
    return std::string(text_.substr(begin, at_ - begin));
  }
  std::optional<Bookmark> Object() {
    if (!Expect('{')) return std::nullopt;
    Bookmark mark;
    bool ticked = false;
    if (Expect('}')) return mark;  // an empty object: no mark
    for (;;) {
      const auto key = String();
      if (!key || !Expect(':')) return std::nullopt;
      // Values are strings or runs of digits and minus signs; anything else, such as true or a
      // nested object, ends the whole reading.
      const auto value = Peek() == '"' ? String() : Number();
      if (!value) return std::nullopt;
      if (*key == "name") mark.kind = *value;
      if (*key == "value") mark.value = *value;
      if (*key == "tick") {
        const auto tick = Integer(*value);
        if (!tick) return std::nullopt;
        mark.tick = *tick;
        ticked = true;
      }
      if (Expect(',')) continue;
      if (!Expect('}')) return std::nullopt;
      break;
    }
    if (!ticked) mark.kind.clear();
    return mark;
  }

  std::string_view text_;
  size_t at_ = 0;
};

}  // namespace

std::vector<Bookmark> BookmarksOfJson(const std::string& text) { return JsonMarks(text).Read(); }

// Lines such as `[2023/11/08 23:48] Bookmark General ("2023-11-08_23-32-45" at 20000)`.
std::vector<Bookmark> BookmarksOfEventsText(const std::string& text, const std::string& demoName) {
  std::vector<Bookmark> marks;
  for (size_t start = 0; start < text.size() && marks.size() < kMostBookmarks;) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const size_t stamp = line.find("] ");
    const size_t quote = line.rfind(" (\"");
    const size_t at = line.rfind("\" at ");
    // A line must start with [, end with ), and hold "] " before the last (" and that before the
    // last " at. Any other line is skipped.
    if (line.empty() || line.front() != '[' || stamp == std::string_view::npos || quote == std::string_view::npos ||
        at == std::string_view::npos || quote < stamp || at < quote || line.back() != ')') {
      continue;
    }
    // The quoted name must equal the stem exactly, including letter case.
    if (line.substr(quote + 3, at - quote - 3) != demoName) continue;
    // The tick runs from just after the quote-space-at-space sequence to just before the closing
    // parenthesis.
    const auto tick = Integer(line.substr(at + 5, line.size() - at - 6));
    if (!tick) continue;
    const std::string_view what = line.substr(stamp + 2, quote - stamp - 2);
    // The words after the timestamp split at the first space into kind and value: "Bookmark
    // General" gives kind Bookmark and value General, and a single word leaves the value empty.
    const size_t space = what.find(' ');
    marks.push_back({*tick, std::string(what.substr(0, space)),
                     space == std::string_view::npos ? std::string() : std::string(what.substr(space + 1))});
  }
  return marks;
}

std::vector<Bookmark> ReadBookmarks(const std::string& demoPath) {
  const std::string name = path::FileNameOf(demoPath);
  if (!text::EndsWith(text::ToLower(name), ".dem")) return {};
  const std::string stem = name.substr(0, name.size() - 4);
  const std::string folder = path::FolderOf(demoPath);
  auto read = [](const std::string& file) -> std::string {
    // A size that cannot be read counts as too large, so that file reads as empty.
    if (FileSize(file).value_or(kLargestFile + 1) > kLargestFile) return {};
    return ReadWholeFile(file).value_or("");
  };
  std::vector<Bookmark> marks = BookmarksOfJson(read(folder + stem + ".json"));
  for (Bookmark& mark : BookmarksOfEventsText(read(folder + "_events.txt"), stem)) marks.push_back(std::move(mark));
  // The games write each mark to both files: once each.
  const auto key = [](const Bookmark& m) { return std::tie(m.tick, m.kind, m.value); };
  // Sorting on the same key brings equal marks next to each other, so that unique keeps only the
  // first of each.
  std::stable_sort(marks.begin(), marks.end(), [&](const Bookmark& a, const Bookmark& b) { return key(a) < key(b); });
  marks.erase(std::unique(marks.begin(), marks.end(), [&](const Bookmark& a, const Bookmark& b) { return key(a) == key(b); }),
              marks.end());
  return marks;
}
