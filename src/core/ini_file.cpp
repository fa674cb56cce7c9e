/*
 * Reads and writes single INI values, reloading and reparsing the whole file on every call. Each
 * Line keeps its raw text, so Write can change one entry and rewrite every other line unchanged.
 * Section and key names match regardless of case. A key is searched for only between its section
 * header and the next header.
 */
#include "core/ini_file.h"

#include <optional>
#include <vector>

#include "core/file_io.h"
#include "core/text.h"
#include "core/utf8.h"

namespace {

struct Line {
  std::string raw;
  std::optional<std::string> section;  // set on a "[name]" line
  std::optional<std::string> key;      // set on a "key=value" line
  std::string value;
};

bool SameName(std::string_view a, std::string_view b) {
  return text::ToLower(a) == text::ToLower(b);
}

std::string Unquote(std::string value) {
  // Only a matching quote at both ends is removed: "'a'" gives a, but "'a" stays.
  if (value.size() > 1 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

Line Parse(std::string raw) {
  Line line;
  const std::string content = text::Trim(raw);
  line.raw = std::move(raw);
  if (!content.empty() && content.front() == '[') {
    const auto close = content.rfind(']');
    // A "[" line with no "]" becomes neither a section nor a key; it survives only as raw text.
    if (close != std::string::npos && close > 0) {
      line.section = content.substr(1, close - 1);
    }
    return line;
  }
  const auto equals = content.find('=');
  if (equals != std::string::npos) {
    line.key = text::Trim(content.substr(0, equals));
    line.value = Unquote(text::Trim(content.substr(equals + 1)));
  } else if (!content.empty()) {
    // A line without "=" is a key with an empty value, so Read finds it and returns an empty text.
    line.key = content;
  }
  return line;
}

// The file's text as UTF-8: Windows writes it in UTF-16 behind its byte order
// mark, a hand-edited one may be UTF-8, an earlier release wrote CP1252.
std::string TextOf(const std::string& bytes) {
  if (bytes.starts_with("\xFF\xFE")) return utf8::FromUtf16Le(std::string_view(bytes).substr(2));
  if (bytes.starts_with("\xEF\xBB\xBF")) return bytes.substr(3);
  return utf8::FromDemo(bytes);
}

std::vector<Line> Load(const std::string& path) {
  std::vector<Line> lines;
  const std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) return lines;
  const std::string text = TextOf(*bytes);
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string raw = text.substr(start, end - start);
    // Lines are split on LF and a trailing CR is dropped, so CRLF and LF files read alike; a final
    // line end adds no empty line.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    lines.push_back(Parse(raw));
    start = end + 1;
  }
  return lines;
}

// Index of the first "[section]" line with this name.
std::optional<size_t> FindSection(const std::vector<Line>& lines, const std::string& section) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].section && SameName(*lines[i].section, section)) return i;
  }
  return std::nullopt;
}

}  // namespace

std::string IniFile::Read(const std::string& section, const std::string& key,
                          const std::string& defaultValue) {
  const std::vector<Line> lines = Load(path_);
  std::string result = defaultValue;
  if (const auto start = FindSection(lines, section)) {
    // The first matching key of the first matching section wins.
    for (size_t i = *start + 1; i < lines.size() && !lines[i].section; ++i) {
      if (lines[i].key && SameName(*lines[i].key, key)) {
        result = lines[i].value;
        break;
      }
    }
  }
  // Values are cut to kSettingsValueMax whether they came from the file or from the default.
  if (result.size() > kSettingsValueMax) result.resize(kSettingsValueMax);
  return result;
}

void IniFile::Write(const std::string& section, const std::string& key,
                    const std::string& value) {
  std::vector<Line> lines = Load(path_);
  const std::string entry = key + "=" + value;

  if (const auto start = FindSection(lines, section)) {
    // insertAt follows the last key, so a new key goes before the section's trailing blank lines.
    size_t insertAt = *start + 1;
    size_t i = *start + 1;
    for (; i < lines.size() && !lines[i].section; ++i) {
      if (lines[i].key && SameName(*lines[i].key, key)) {
        lines[i] = Parse(entry);
        break;
      }
      if (lines[i].key) insertAt = i + 1;
    }
    if (i == lines.size() || lines[i].section) {
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), Parse(entry));
    }
  } else {
    // A blank line separates a new section from earlier text, unless the file already ends with
    // one.
    if (!lines.empty() && !text::Trim(lines.back().raw).empty()) lines.push_back(Parse(""));
    lines.push_back(Parse("[" + section + "]"));
    lines.push_back(Parse(entry));
  }

  std::string out;
  // Every line is written with CRLF, as UTF-8 without a byte order mark, whatever encoding the
  // file was read in.
  for (const Line& line : lines) out += line.raw + "\r\n";
  if (const UniqueFile file = OpenFile(path_, "wb")) std::fwrite(out.data(), 1, out.size(), file.get());
}
