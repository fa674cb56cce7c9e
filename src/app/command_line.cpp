#include "app/command_line.h"

#include "core/text.h"

CommandLineDemo DemoFromCommandLine(const std::string& commandLine) {
  std::string path = text::Trim(commandLine);
  if (path.size() >= 2 && path.front() == '"' && path.back() == '"') {
    path = text::Trim(path.substr(1, path.size() - 2));
  }
  const size_t separator = path.find_last_of("/\\");
  return {text::Trim(separator == std::string::npos ? path : path.substr(separator + 1)), path};
}
