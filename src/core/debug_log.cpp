/*
 * Appends records to a debug file, but only while logging is enabled. Action and Detail capture
 * the caller's source location and pass through WriteFrom to Write. Write builds either a detail
 * line or a four-line action header. Each record is converted to CP1252 and appended by reopening
 * the file, so nothing stays open between calls.
 */
#include "core/debug_log.h"

#include <cstdio>

#include "core/cp1252.h"
#include "core/file_io.h"
#include "core/text.h"

namespace {

// "src/app/startup.cpp" -> "startup"
std::string_view SourceName(std::string_view file) {
  const auto slash = file.find_last_of("/\\");
  if (slash != std::string_view::npos) file.remove_prefix(slash + 1);
  const auto dot = file.rfind('.');
  // A name without a dot is kept whole; only the last extension is cut, so "a.b.cpp" gives "a.b".
  return dot == std::string_view::npos ? file : file.substr(0, dot);
}

std::string FormatDate(const LocalTime& t) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%02d.%02d.%4d %02d:%02d:%02d", t.day, t.month, t.year,
                t.hour, t.minute, t.second);
  return buffer;
}

}  // namespace

void DebugLog::Action(std::string_view action, std::source_location where) {
  WriteFrom(where, action, {});
}

void DebugLog::Detail(std::string_view detail, std::source_location where) {
  WriteFrom(where, {}, detail);
}

void DebugLog::WriteFrom(const std::source_location& where, std::string_view action,
                         std::string_view detail) {
  // Checked here as well, so a disabled log skips SourceName too.
  if (!enabled_) return;
  Write(SourceName(where.file_name()), static_cast<int>(where.line()), action, detail);
}

void DebugLog::Write(std::string_view sourceFile, int line, std::string_view action,
                     std::string_view detail) {
  if (!enabled_) return;
  const std::string date = FormatDate(now_());

  std::string record;
  // A detail of only spaces counts as empty, so the call writes an action header instead, even one
  // with an empty action.
  if (!text::Trim(detail).empty()) {
    record.append("    ").append(detail).append("\n");
  } else {
    record.append("- Aktion: ").append(action).append("\n");
    record.append("    Datum : ").append(date).append("\n");
    record.append("    Datei : ").append(sourceFile).append("\n");
    record.append("    Zeile : ").append(std::to_string(line)).append("\n");
  }

  // Text mode: "\n" becomes the platform's line end. A folder we cannot
  // write to drops the record; the program goes on.
  const UniqueFile file = OpenFile(fileName_, "a");
  if (!file) return;
  const std::string bytes = cp1252::FromUtf8(record);
  std::fwrite(bytes.data(), 1, bytes.size(), file.get());
}
