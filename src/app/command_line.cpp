/*
 * Splits a shell command line into a demo path and an optional trailing moment. TrailingMoment is
 * tried first and the last two words are dropped only if it accepts them; the rest loses enclosing
 * quotes, and the file name is what follows the last slash or backslash.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>

#include "core/text.h"

namespace {

// The last two words, when they are "/at SECONDS" or "/tick N"; `rest` is what stands before them.
std::optional<CommandLineMoment> TrailingMoment(const std::string& line, std::string& rest) {
  const size_t valueAt = line.find_last_of(" \t");
  if (valueAt == std::string::npos) return std::nullopt;
  const std::string before = text::Trim(line.substr(0, valueAt));
  const size_t optionAt = before.find_last_of(" \t");
  const std::string option = optionAt == std::string::npos ? before : before.substr(optionAt + 1);
  const std::string value = line.substr(valueAt + 1);
  const char* end = value.data() + value.size();
  CommandLineMoment moment;
  if (option == "/at") {
    double seconds = -1;
    const auto [at, error] = std::from_chars(value.data(), end, seconds);
    // Partial parses such as "12s", infinities, NaN and negatives all reject the pair, so those
    // words stay part of the path.
    if (error != std::errc() || at != end || !std::isfinite(seconds) || seconds < 0) return std::nullopt;
    moment.seconds = seconds;
  } else if (option == "/tick") {
    int32_t tick = -1;
    const auto [at, error] = std::from_chars(value.data(), end, tick);
    // A tick beyond int32_t fails with an out-of-range error and is rejected the same way.
    if (error != std::errc() || at != end || tick < 0) return std::nullopt;
    moment.tick = tick;
  } else {
    return std::nullopt;
  }
  // For "\"C:\\d\\x.dem\" /at 12.5" rest becomes the quoted path; for a line of only "/at 5" it is
  // empty.
  rest = optionAt == std::string::npos ? "" : text::Trim(before.substr(0, optionAt));
  return moment;
}

}  // namespace

CommandLineDemo DemoFromCommandLine(const std::string& commandLine) {
  std::string path = text::Trim(commandLine);
  std::string rest;
  std::optional<CommandLineMoment> moment = TrailingMoment(path, rest);
  if (moment) path = rest;
  if (path.size() >= 2 && path.front() == '"' && path.back() == '"') {
    path = text::Trim(path.substr(1, path.size() - 2));
  }
  const size_t separator = path.find_last_of("/\\");
  return {text::Trim(separator == std::string::npos ? path : path.substr(separator + 1)), path, moment};
}
