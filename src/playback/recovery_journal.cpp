#include "playback/recovery_journal.h"

#include <cstdio>
#include <map>
#include <sstream>
#include <vector>

#include "core/file_io.h"
#include "core/file_system.h"

namespace {

constexpr const char* kFirstLine = "Reeltender journal 2";
constexpr const char* kLastLine = "end";
constexpr size_t kLongestValue = 1024;

enum class Kind { Text, Flag, Number };

using Text = std::string RecoveryJournal::*;
using Flag = bool RecoveryJournal::*;

struct Field {
  const char* name;
  Kind kind;
  Text text = nullptr;
  Flag flag = nullptr;
};

// The origin's fields come first.
constexpr size_t kOriginFields = 6;
const std::vector<Field> kFields = {
    {"Layout", Kind::Text, &RecoveryJournal::Layout},
    {"SteamExe", Kind::Text, &RecoveryJournal::SteamExe},
    {"ModInstallPath", Kind::Text, &RecoveryJournal::ModInstallPath},
    {"Language", Kind::Text, &RecoveryJournal::Language},
    {"Game", Kind::Text, &RecoveryJournal::Game},
    {"Mod", Kind::Text, &RecoveryJournal::Mod},
    {"ConfigBackedUp", Kind::Flag, nullptr, &RecoveryJournal::ConfigBackedUp},
    {"ConfigProtected", Kind::Flag, nullptr, &RecoveryJournal::ConfigProtected},
    {"ConfigWasReadOnly", Kind::Flag, nullptr, &RecoveryJournal::ConfigWasReadOnly},
    {"DemoCopied", Kind::Flag, nullptr, &RecoveryJournal::DemoCopied},
    {"CustomConfigCopied", Kind::Flag, nullptr, &RecoveryJournal::CustomConfigCopied},
    {"VideoSettingsChanged", Kind::Flag, nullptr, &RecoveryJournal::VideoSettingsChanged},
    {"SavedScreenWidth", Kind::Number, &RecoveryJournal::SavedScreenWidth},
    {"SavedScreenHeight", Kind::Number, &RecoveryJournal::SavedScreenHeight},
    {"SavedScreenWindowed", Kind::Number, &RecoveryJournal::SavedScreenWindowed},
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

// A number as the registry's DWORDs are written back: an optional minus
// and up to ten digits; empty where the step was not reached.
bool IsNumber(const std::string& value) {
  size_t i = !value.empty() && value[0] == '-' ? 1 : 0;
  if (value.size() - i > 10) return false;
  for (; i < value.size(); ++i) {
    if (value[i] < '0' || value[i] > '9') return false;
  }
  return value != "-";
}

}  // namespace

std::string SerializeJournal(const RecoveryJournal& journal) {
  std::ostringstream out;
  out << kFirstLine << "\n";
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
  if (!std::getline(in, line) || line != kFirstLine) return std::nullopt;
  std::map<std::string, std::string> values;
  bool ended = false;
  while (std::getline(in, line)) {
    if (line == kLastLine) {
      ended = true;
      break;
    }
    const size_t equals = line.find('=');
    if (equals == std::string::npos || line.size() > kLongestValue) return std::nullopt;
    const auto value = Unescape(line.substr(equals + 1));
    if (!value || !values.emplace(line.substr(0, equals), *value).second) return std::nullopt;
  }
  if (!ended || values.size() != kFields.size()) return std::nullopt;

  RecoveryJournal journal;
  for (const Field& field : kFields) {
    const auto it = values.find(field.name);
    if (it == values.end()) return std::nullopt;
    const std::string& value = it->second;
    switch (field.kind) {
      case Kind::Flag:
        if (value != "0" && value != "1") return std::nullopt;
        journal.*field.flag = value == "1";
        break;
      case Kind::Number:
        if (!IsNumber(value)) return std::nullopt;
        journal.*field.text = value;
        break;
      case Kind::Text:
        journal.*field.text = value;
        break;
    }
  }
  return journal;
}

RecoveryJournal JournalOriginOf(const std::string& text) {
  RecoveryJournal journal;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    const auto value = Unescape(line.substr(equals + 1));
    for (size_t i = 0; value && i < kOriginFields; ++i) {
      if (line.compare(0, equals, kFields[i].name) == 0) journal.*kFields[i].text = *value;
    }
  }
  return journal;
}

bool WriteJournal(const std::string& path, const RecoveryJournal& journal) {
  const std::string temporary = path + ".tmp";
  const std::string text = SerializeJournal(journal);
  RemoveFile(temporary);
  {
    UniqueFile file = CreateNewFile(temporary);
    if (!file || std::fwrite(text.data(), 1, text.size(), file.get()) != text.size() ||
        std::fflush(file.get()) != 0) {
      return false;
    }
  }
  return ReplaceFileWith(temporary, path);
}
