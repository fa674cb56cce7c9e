// Stands in for Steam.exe in the tests and the sandbox: records its command
// line in "steam_calls.txt" beside itself and starts the game stand-in
// (game_standin.exe, also beside it) with the same parameters.
#include <windows.h>

#include <cstdio>
#include <string>

#include "own_process.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR parameters, int) {
  const std::string folder = OwnFolder();

  if (FILE* record = std::fopen((folder + "steam_calls.txt").c_str(), "ab")) {
    std::fprintf(record, "%s\n", parameters);
    std::fclose(record);
  }
  PROCESS_INFORMATION process;
  if (!StartProgram("\"" + folder + "game_standin.exe\" " + parameters, folder, process)) return 1;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return 0;
}
