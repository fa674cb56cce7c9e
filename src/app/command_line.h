// The demo path the shell passes when a demo is opened with the program,
// and a moment to start it at: "DEMO" /at SECONDS, or /tick N (Source).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct CommandLineMoment {
  std::optional<double> seconds;
  std::optional<int32_t> tick;
};

struct CommandLineDemo {
  std::string FileName;
  std::string Path;
  std::optional<CommandLineMoment> moment;
};

// Removes only enclosing double quotes, so a path passed without quotes is
// taken as it is; the file name is the part after the last separator,
// a slash or a backslash (Windows takes either). "/at" or "/tick" with a
// number that is not 0 or more stays part of the path.
CommandLineDemo DemoFromCommandLine(const std::string& commandLine);
