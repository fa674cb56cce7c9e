// Stands in for Steam.exe in the tests and the sandbox: records its command
// line in "steam_calls.txt" beside itself and starts the game stand-in
// (game_standin.exe, also beside it) with the same parameters.
#include <windows.h>

#include <cstdio>
#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR parameters, int) {
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string folder(self);
  folder.resize(folder.find_last_of('\\') + 1);

  if (FILE* record = std::fopen((folder + "steam_calls.txt").c_str(), "ab")) {
    std::fprintf(record, "%s\n", parameters);
    std::fclose(record);
  }
  std::string command = "\"" + folder + "game_standin.exe\" " + parameters;
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                      &startup, &process)) {
    return 1;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return 0;
}
