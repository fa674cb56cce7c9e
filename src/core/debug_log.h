// The troubleshooting trace "Debug.txt": action headers and detail lines,
// appended one record at a time so the file is complete after every call.
#pragma once

#include <functional>
#include <source_location>
#include <string>
#include <string_view>

#include "core/local_time.h"

class DebugLog {
 public:
  // `now` gives each record's date and time.
  explicit DebugLog(std::function<LocalTime()> now, std::string fileName = "Debug.txt")
      : now_(std::move(now)), fileName_(std::move(fileName)) {}

  void SetEnabled(bool on) { enabled_ = on; }
  void SetFileName(std::string fileName) { fileName_ = std::move(fileName); }
  bool Enabled() const { return enabled_; }
  const std::string& FileName() const { return fileName_; }

  // Texts are UTF-8 like every text of the program; the file gets them as
  // CP1252 bytes.
  void Action(std::string_view action,
              std::source_location where = std::source_location::current());
  void Detail(std::string_view detail,
              std::source_location where = std::source_location::current());

  // One record: a detail line when the trimmed detail is not empty, otherwise
  // an action header. Never fails towards the caller.
  void Write(std::string_view sourceFile, int line, std::string_view action,
             std::string_view detail);

 private:
  void WriteFrom(const std::source_location& where, std::string_view action,
                 std::string_view detail);

  std::function<LocalTime()> now_;
  std::string fileName_;
  bool enabled_ = false;
};
