#include "app/command_line.h"

#include "core/path.h"
#include "core/text.h"

CommandLineDemo DemoFromCommandLine(const std::string& commandLine) {
  std::string path = text::Trim(commandLine);
  if (path.size() >= 2 && path.front() == '"' && path.back() == '"') {
    path = text::Trim(path.substr(1, path.size() - 2));
  }
  return {text::Trim(path::FileNameOf(path)), path};
}
