// What the small tool programs need of their own process: where they lie,
// and starting another program from there.
#pragma once

#include <windows.h>

#include <string>

// The folder of the running program, ending in a backslash.
inline std::string OwnFolder() {
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string folder(self);
  folder.resize(folder.find_last_of('\\') + 1);
  return folder;
}

// Starts the command line in `folder`; the caller closes the handles.
inline bool StartProgram(std::string commandLine, const std::string& folder,
                         PROCESS_INFORMATION& process) {
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  process = {};
  return CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &process) != FALSE;
}
