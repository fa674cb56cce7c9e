// The demo path the shell passes when a demo is opened with the program.
#pragma once

#include <string>

struct CommandLineDemo {
  std::string FileName;
  std::string Path;
};

// Removes only enclosing double quotes, so a path passed without quotes is
// taken as it is; the file name is the part after the last separator,
// a slash or a backslash (Windows takes either).
CommandLineDemo DemoFromCommandLine(const std::string& commandLine);
