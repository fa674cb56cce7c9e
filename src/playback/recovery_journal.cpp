#include "playback/recovery_journal.h"

#include <cstdio>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

#include "core/file_io.h"
#include "core/file_system.h"

namespace {

constexpr const char* kFirstLine = "Reeltender journal 1";
constexpr const char* kLastLine = "end";

using Text = std::string LaunchState::*;
using Flag = bool LaunchState::*;

const std::vector<std::pair<const char*, Text>> kTexts = {
    {"FirstGame", &LaunchState::FirstGame},
    {"FirstMod", &LaunchState::FirstMod},
    {"RegistryScreenWidth", &LaunchState::RegistryScreenWidth},
    {"RegistryScreenHeight", &LaunchState::RegistryScreenHeight},
    {"RegistryScreenWindowed", &LaunchState::RegistryScreenWindowed},
    {"SavedScreenWidth", &LaunchState::SavedScreenWidth},
    {"SavedScreenHeight", &LaunchState::SavedScreenHeight},
    {"VideoSettingsKey", &LaunchState::VideoSettingsKey},
    {"LaunchOptionsAppId", &LaunchState::LaunchOptionsAppId},
    {"SavedLaunchOptions", &LaunchState::SavedLaunchOptions},
};

const std::vector<std::pair<const char*, Flag>> kFlags = {
    {"FirstPlayStarted", &LaunchState::FirstPlayStarted},
    {"DemoInGameFolder", &LaunchState::DemoInGameFolder},
    {"CustomConfigCopied", &LaunchState::CustomConfigCopied},
    {"DemoCopied", &LaunchState::DemoCopied},
    {"ConfigWasReadOnly", &LaunchState::ConfigWasReadOnly},
    {"LaunchOptionsChanged", &LaunchState::LaunchOptionsChanged},
};

const std::vector<std::pair<const char*, std::string PlaybackFolders::*>> kFolders = {
    {"DemoFolder", &PlaybackFolders::DemoFolder},
    {"ConfigFolder", &PlaybackFolders::ConfigFolder},
    {"ExecFolder", &PlaybackFolders::ExecFolder},
    {"PictureFolder", &PlaybackFolders::PictureFolder},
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

}  // namespace

std::string SerializeJournal(const RecoveryJournal& journal) {
  std::ostringstream out;
  out << kFirstLine << "\n";
  out << "ConfigName=" << Escape(journal.configName) << "\n";
  out << "ScriptName=" << Escape(journal.scriptName) << "\n";
  for (const auto& [name, field] : kFolders) out << name << "=" << Escape(journal.launch.Folders.*field) << "\n";
  for (const auto& [name, field] : kTexts) out << name << "=" << Escape(journal.launch.*field) << "\n";
  for (const auto& [name, field] : kFlags) out << name << "=" << (journal.launch.*field ? "1" : "0") << "\n";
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
    if (equals == std::string::npos) return std::nullopt;
    const auto value = Unescape(line.substr(equals + 1));
    if (!value) return std::nullopt;
    values[line.substr(0, equals)] = *value;
  }
  if (!ended) return std::nullopt;

  RecoveryJournal journal;
  auto take = [&](const char* name, std::string& into) {
    const auto it = values.find(name);
    if (it == values.end()) return false;
    into = it->second;
    return true;
  };
  bool whole = take("ConfigName", journal.configName) && take("ScriptName", journal.scriptName);
  for (const auto& [name, field] : kFolders) whole = whole && take(name, journal.launch.Folders.*field);
  for (const auto& [name, field] : kTexts) whole = whole && take(name, journal.launch.*field);
  for (const auto& [name, field] : kFlags) {
    std::string flag;
    whole = whole && take(name, flag) && (flag == "0" || flag == "1");
    journal.launch.*field = flag == "1";
  }
  if (!whole) return std::nullopt;
  return journal;
}

bool WriteJournal(const std::string& path, const RecoveryJournal& journal) {
  const std::string temporary = path + ".tmp";
  const std::string text = SerializeJournal(journal);
  {
    UniqueFile file = OpenFile(temporary, "wb");
    if (!file || std::fwrite(text.data(), 1, text.size(), file.get()) != text.size() ||
        std::fflush(file.get()) != 0) {
      return false;
    }
  }
  return ReplaceFileWith(temporary, path);
}
