// Stands in for a Valve game in the tests: opens a window of class
// "Valve001", runs config.cfg as the games do (exec, alias, bind), plays the
// demo the script names, writes startmovie output when a bound recording key
// is pressed, and on closing tries to rewrite config.cfg. What it did goes
// into "game_record.txt" beside it, one line per event.
#include <windows.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "own_process.h"
#include "standin_steam.h"

namespace {

std::string g_folder;  // of this program, Steam's folder
StandinGame g_game;
std::map<std::string, std::string> g_aliases;
std::map<std::string, std::string> g_binds;  // key name in lower case
int g_frames = 0;

void Record(const std::string& line) {
  if (FILE* f = std::fopen((g_folder + "game_record.txt").c_str(), "ab")) {
    std::fprintf(f, "%s\n", line.c_str());
    std::fclose(f);
  }
}

std::string Trim(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t");
  return first == std::string::npos ? std::string() : s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Where the engine finds a file: the first folder of its search path that
// holds it, else the first folder (where it would be written).
std::string Locate(const std::vector<std::string>& folders, const std::string& name) {
  for (const std::string& folder : folders) {
    if (Exists(folder + name)) return folder + name;
  }
  return folders.front() + name;
}

// Demos and recordings are the game folder's: Source's mod folder, Half-Life's search path.
std::vector<std::string> GameFolders() {
  if (g_game.source) return {g_game.modFolder};
  return g_game.searchPath;
}

std::string Unquote(std::string s) {
  s = Trim(s);
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
  return s;
}

// The first word (quoted or not) and the rest.
std::pair<std::string, std::string> Split(const std::string& line) {
  const std::string s = Trim(line);
  if (!s.empty() && s[0] == '"') {
    const size_t close = s.find('"', 1);
    if (close != std::string::npos) return {s.substr(1, close - 1), Trim(s.substr(close + 1))};
  }
  const size_t blank = s.find_first_of(" \t");
  if (blank == std::string::npos) return {s, ""};
  return {s.substr(0, blank), Trim(s.substr(blank + 1))};
}

void RunFile(const std::string& path, int depth);

void WriteFrame(const std::string& name) {
  std::ofstream(GameFolders().front() + name, std::ios::binary) << "frame";
}

void Run(const std::string& commands, int depth) {
  if (depth > 16) return;
  // Commands end at a semicolon outside quotes, as the console reads them.
  std::vector<std::string> list(1);
  bool quoted = false;
  for (const char c : commands) {
    if (c == '"') quoted = !quoted;
    if (c == ';' && !quoted) {
      list.emplace_back();
    } else {
      list.back() += c;
    }
  }
  for (const std::string& command : list) {
    const auto [word, rest] = Split(command);
    if (word.empty()) continue;
    if (word == "alias") {
      const auto [name, body] = Split(rest);
      g_aliases[name] = Unquote(body);
    } else if (word == "bind") {
      const auto [key, body] = Split(rest);
      g_binds[Lower(key)] = Unquote(body);
    } else if (word == "exec") {
      RunFile(Locate(g_game.searchPath, Unquote(rest)), depth + 1);
    } else if (word == "viewdemo" || word == "playdemo") {
      const std::string demo = Unquote(rest);
      const bool found = Exists(Locate(GameFolders(), demo));
      Record(word + " " + demo + (found ? " found" : " missing"));
      // Source reads the demo's playback actions beside it.
      const std::string actions = Locate(GameFolders(), demo.substr(0, demo.rfind('.')) + ".vdm");
      if (g_game.source && Exists(actions)) {
        std::ifstream file(actions, std::ios::binary);
        for (std::string line; std::getline(file, line);) {
          if (!line.empty() && line.back() == '\r') line.pop_back();
          const auto [key, value] = Split(line);
          if (key == "skiptotick") Record("actions skip to tick " + Unquote(value));
        }
      }
    } else if (word == "dem_jump") {
      if (rest != "0") Record("dem_jump " + rest);
    } else if (word == "startmovie") {
      char name[64];
      for (int i = 0; i < 3; ++i, ++g_frames) {
        std::snprintf(name, sizeof name, "tav_reeltender%04d.%s", g_frames, g_game.source ? "tga" : "bmp");
        WriteFrame(name);
      }
      WriteFrame("tav_reeltender.wav");
      Record("startmovie " + rest);
    } else if (word == "endmovie") {
      Record("endmovie");
    } else if (g_aliases.count(word) > 0) {
      Run(g_aliases[word], depth + 1);
    }
  }
}

void RunFile(const std::string& path, int depth) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Record("exec missing " + path);
    return;
  }
  Record("exec " + path);
  // Everything is read first: the script may change the file's aliases.
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  for (const std::string& line : lines) {
    if (line.rfind("//", 0) == 0) continue;
    Run(line, depth);
  }
}

std::string KeyName(WPARAM key) {
  if (key >= VK_F1 && key <= VK_F12) return "f" + std::to_string(key - VK_F1 + 1);
  return {};
}

void Key(WPARAM key, bool down) {
  const auto bind = g_binds.find(KeyName(key));
  if (bind == g_binds.end() || bind->second.empty()) return;
  std::string command = bind->second;
  if (command[0] == '+') {
    if (!down) command[0] = '-';
  } else if (!down) {
    return;
  }
  Run(command, 0);
}

void TryRewriteConfig() {
  const std::string config = Locate(g_game.searchPath, "config.cfg");
  const DWORD attributes = GetFileAttributesA(config.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
    Record("config.cfg read-only: not rewritten");
    return;
  }
  std::ofstream(config, std::ios::binary) << "// written by the game\r\n";
  Record("config.cfg rewritten");
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if ((lParam & (1 << 30)) == 0) Key(wParam, true);  // no auto-repeat
      return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      Key(wParam, false);
      return 0;
    case WM_CLOSE:
      TryRewriteConfig();
      Record("closed");
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

// "-applaunch 10 -game "valve" ..." -> the app id and the -game mod.
void ParseParameters(const std::string& parameters, int& appId, std::string& mod) {
  std::stringstream in(parameters);
  for (std::string word; in >> word;) {
    if (word == "-applaunch") in >> appId;
    if (word == "-game") {
      in >> mod;
      mod = Unquote(mod);
    }
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR parameters, int) {
  g_folder = OwnFolder();

  int appId = 0;
  std::string mod;
  ParseParameters(parameters, appId, mod);
  std::string why;
  if (!FindStandinGame(g_folder, appId, mod, g_game, why)) {
    Record(why);
    return 1;
  }
  Record("started " + std::to_string(appId) + " " + g_game.mod);

  WNDCLASSA wc = {};
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.lpszClassName = "Valve001";
  RegisterClassA(&wc);
  HWND window = CreateWindowExA(0, "Valve001", "Game stand-in", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                320, 240, nullptr, nullptr, instance, nullptr);
  RunFile(Locate(g_game.searchPath, "config.cfg"), 0);
  SetForegroundWindow(window);

  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return 0;
}
