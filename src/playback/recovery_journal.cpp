/*
 * Turns a RecoveryJournal into text with one field per line and back again. The kFields table
 * drives both directions. SerializeJournal writes every field in table order between the version
 * line and the end line. ParseJournal accepts a text only when each field that the text's version
 * knows appears exactly once with a value of its kind, and no other key appears. JournalOriginOf
 * leniently reads only the table's leading origin entries from a text that ParseJournal refused.
 */
#include "playback/recovery_journal.h"

#include <map>
#include <sstream>
#include <vector>

#include "core/file_io.h"
#include "core/file_system.h"
#include "core/utf8.h"

namespace {

// The first line names the version; the versions before lack the fields
// added since (each field names its first version).
constexpr const char* kFirstLine = "Reeltender journal ";
constexpr int kVersion = 4;
constexpr int kOldestVersion = 2;
constexpr const char* kLastLine = "end";
// The limit covers the whole line, key and '=' included; one longer line makes the whole text
// damaged.
constexpr size_t kLongestValue = 1024;

// Number fields are kept as strings through the same `text` member pointer as Text fields, and are
// checked against `largest` only when read.
enum class Kind { Text, Flag, Number };

using Text = std::string RecoveryJournal::*;
using Flag = bool RecoveryJournal::*;

// Each entry sets `flag` for a Flag and `text` for a Text or a Number; `since` is the first
// version that writes the field.
struct Field {
  const char* name;
  Kind kind;
  Text text = nullptr;
  Flag flag = nullptr;
  uint32_t largest = 0;  // of a number
  int since = kOldestVersion;
};

// The origin's fields come first.
constexpr size_t kOriginFields = 6;
// The first kOriginFields entries must stay Text fields, because JournalOriginOf reads them by
// index through `text`.
const std::vector<Field> kFields = {
    {"Layout", Kind::Text, &RecoveryJournal::Layout},
    {"SteamExe", Kind::Text, &RecoveryJournal::SteamExe},
    {"ModInstallPath", Kind::Text, &RecoveryJournal::ModInstallPath},
    {"Language", Kind::Text, &RecoveryJournal::Language},
    {"Game", Kind::Text, &RecoveryJournal::Game},
    {"Mod", Kind::Text, &RecoveryJournal::Mod},
    {"ConfigBackedUp", Kind::Flag, nullptr, &RecoveryJournal::ConfigBackedUp},
    {"ConfigProtected", Kind::Flag, nullptr, &RecoveryJournal::ConfigProtected},
    {"ConfigCreated", Kind::Flag, nullptr, &RecoveryJournal::ConfigCreated, 0, 3},
    {"FoldersCreated", Kind::Flag, nullptr, &RecoveryJournal::FoldersCreated, 0, 3},
    {"ConfigWasReadOnly", Kind::Flag, nullptr, &RecoveryJournal::ConfigWasReadOnly},
    {"DemoCopied", Kind::Flag, nullptr, &RecoveryJournal::DemoCopied},
    {"CustomConfigCopied", Kind::Flag, nullptr, &RecoveryJournal::CustomConfigCopied},
    {"SkipActionsWritten", Kind::Flag, nullptr, &RecoveryJournal::SkipActionsWritten, 0, 4},
    {"VideoSettingsChanged", Kind::Flag, nullptr, &RecoveryJournal::VideoSettingsChanged},
    {"SavedScreenWidth", Kind::Number, &RecoveryJournal::SavedScreenWidth, nullptr, kLargestScreenSide},
    {"SavedScreenHeight", Kind::Number, &RecoveryJournal::SavedScreenHeight, nullptr, kLargestScreenSide},
    {"SavedScreenWindowed", Kind::Number, &RecoveryJournal::SavedScreenWindowed, nullptr, 1},
    {"LaunchOptionsChanged", Kind::Flag, nullptr, &RecoveryJournal::LaunchOptionsChanged},
    {"SavedLaunchOptions", Kind::Text, &RecoveryJournal::SavedLaunchOptions},
};

// Line breaks and backslashes in values are escaped, so one value is one line.
std::string Escape(const std::string& value) {
  std::string out;
  for (const char c : value) {
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else out += c;
  }
  return out;
}

// Reverses Escape: a backslash followed by n gives one line break, and a value ending in a lone
// backslash, or with a backslash before any other character, is refused.
std::optional<std::string> Unescape(const std::string& value) {
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\') {
      out += value[i];
      continue;
    }
    if (++i == value.size()) return std::nullopt;
    switch (value[i]) {
      case '\\': out += '\\'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      default: return std::nullopt;
    }
  }
  return out;
}

// A video setting to write back: plain digits up to `largest` (a side of a
// screen, or 0/1 for the window mode); empty where the step was not reached.
bool IsNumberUpTo(const std::string& value, uint32_t largest) {
  // Ten digits are at most 9999999999, which fits in uint64_t, so the sum cannot overflow before
  // the comparison; an empty value gives 0 and passes.
  if (value.size() > 10) return false;
  uint64_t number = 0;
  for (const char c : value) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + static_cast<uint64_t>(c - '0');
  }
  return number <= largest;
}

// One line without its line end, LF or CR LF.
bool NextLine(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

// The texts are UTF-8; a journal an earlier release left behind holds its
// paths in the ANSI code page (CP1252 here).
std::string TextOf(const std::string& value) { return utf8::FromDemo(value); }

}  // namespace

// Numbers go through Escape like texts, and flags are written as 0 or 1.
std::string SerializeJournal(const RecoveryJournal& journal) {
  std::ostringstream out;
  out << kFirstLine << kVersion << "\n";
  for (const Field& field : kFields) {
    out << field.name << "=";
    if (field.kind == Kind::Flag) {
      out << (journal.*field.flag ? "1" : "0");
    } else {
      out << Escape(journal.*field.text);
    }
    out << "\n";
  }
  out << kLastLine << "\n";
  return out.str();
}

std::optional<RecoveryJournal> ParseJournal(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  if (!NextLine(in, line)) return std::nullopt;
  int version = 0;
  // The first line must equal one known version's line exactly; for example, a trailing space
  // leaves version at 0, and the text is refused.
  for (int v = kOldestVersion; v <= kVersion; ++v) {
    if (line == kFirstLine + std::to_string(v)) version = v;
  }
  if (version == 0) return std::nullopt;
  std::map<std::string, std::string> values;
  bool ended = false;
  // A line without '=', an over-long line, a bad escape or a repeated key refuses the whole text;
  // unknown keys are kept so that the count check below rejects them.
  while (NextLine(in, line)) {
    if (line == kLastLine) {
      ended = true;
      break;
    }
    const size_t equals = line.find('=');
    if (equals == std::string::npos || line.size() > kLongestValue) return std::nullopt;
    const auto value = Unescape(line.substr(equals + 1));
    if (!value || !values.emplace(line.substr(0, equals), *value).second) return std::nullopt;
  }
  RecoveryJournal journal;
  size_t expected = 0;
  for (const Field& field : kFields) {
    // For example, a version 3 text skips SkipActionsWritten, so 19 of the 20 fields are expected;
    // a version 2 text expects 16.
    if (field.since > version) continue;
    ++expected;
    const auto it = values.find(field.name);
    if (it == values.end()) return std::nullopt;
    const std::string& value = it->second;
    switch (field.kind) {
      case Kind::Flag:
        if (value != "0" && value != "1") return std::nullopt;
        journal.*field.flag = value == "1";
        break;
      case Kind::Number:
        if (!IsNumberUpTo(value, field.largest)) return std::nullopt;
        journal.*field.text = value;
        break;
      case Kind::Text:
        journal.*field.text = TextOf(value);
        break;
    }
  }
  // A missing end line means the text was cut short; extra keys, such as SkipActionsWritten in a
  // version 3 text, make the count exceed `expected`.
  if (!ended || values.size() != expected) return std::nullopt;
  return journal;
}

// Ignores the version line, the end line, unknown keys and lines with bad escapes; a repeated
// origin key keeps its last value.
RecoveryJournal JournalOriginOf(const std::string& text) {
  RecoveryJournal journal;
  std::istringstream in(text);
  for (std::string line; NextLine(in, line);) {
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    const auto value = Unescape(line.substr(equals + 1));
    for (size_t i = 0; value && i < kOriginFields; ++i) {
      if (line.compare(0, equals, kFields[i].name) == 0) journal.*kFields[i].text = TextOf(*value);
    }
  }
  return journal;
}

bool WriteJournal(const std::string& path, const RecoveryJournal& journal) {
  return WriteThroughTemporary(path, path + ".tmp", [&] { return SerializeJournal(journal); });
}
