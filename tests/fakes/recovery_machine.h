// A machine with Steam's old layout, Counter-Strike and Counter-Strike:
// Source below one account, and a snapshot of everything a playback may
// change: for the tests that play, kill and put back.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "core/path.h"
#include "fakes/controller_fixture.h"
#include "fakes/demo_builder.h"
#include "games/steam_install.h"
#include "playback/recovery_journal.h"

namespace recovery_machine {

namespace db = demo_builder;
namespace fs = std::filesystem;
using platform::Hive;

inline const std::string kUserConfig = "bind \"w\" \"+forward\"\r\nsensitivity \"3\"\r\n";
inline const std::string sep(1, path::kSeparator);

// Their video settings and launch options, a custom config, and a demo of
// each game outside the game folders.
struct RecoveryMachine : ControllerWorld {
  std::string steam = program.File("steam") + sep;
  std::string account = steam + "steamapps" + sep + "player1" + sep;
  std::string game = account + "counter-strike" + sep + "cstrike" + sep;
  std::string source = account + "counter-strike source" + sep + "cstrike" + sep + "cfg" + sep;

  RecoveryMachine() {
    Settings("[Debug]\r\nWriteLog=1\r\n[Custom Config]\r\nLoadCustomConfig=1\r\nCustomConfig=" +
             program.File("mine.cfg") + "\r\n");
    program.Write("mine.cfg", "cl_righthand 0\r\n");
    fs::create_directories(game);
    fs::create_directories(source);
    program.Write("steam/steam.exe", "");
    std::ofstream(game + "config.cfg", std::ios::binary) << kUserConfig;
    std::ofstream(source + "config.cfg", std::ios::binary) << "// source\r\n" + kUserConfig;
    attributes.attributes[source + "config.cfg"] = {true, false};  // the user keeps this one read-only
    registry.WriteString(Hive::CurrentUser, kValveSteamKey, "SteamExe", steam + "steam.exe");
    registry.WriteString(Hive::CurrentUser, kValveSteamKey, "ModInstallPath", account + "half-life");
    registry.WriteString(Hive::CurrentUser, kValveSteamKey, "Language", "english");
    for (const char* key : {"Software\\Valve\\Half-Life\\Settings", "Software\\Valve\\Source\\cstrike\\Settings"}) {
      registry.WriteDword(Hive::CurrentUser, key, "ScreenWidth", 1280);
      registry.WriteDword(Hive::CurrentUser, key, "ScreenHeight", 1024);
      registry.WriteDword(Hive::CurrentUser, key, "ScreenWindowed", 0);
    }
    registry.WriteString(Hive::CurrentUser, "Software\\Valve\\Steam\\Apps\\10", "LaunchOptions", "-condebug -novid");
    registry.WriteString(Hive::CurrentUser, "Software\\Valve\\Steam\\Apps\\240", "LaunchOptions", "-w 800 -condebug");
    fs::create_directory(program.File("demos"));
    program.Write("demos/match1.dem", db::HalfLife("cstrike", "de_dust2"));
    program.Write("demos/nuke.dem", db::Source("cstrike", "de_nuke", "me"));
    Remember("match1.dem");
  }

  // A journal whose origin is this machine's Steam and the game's mod, no step taken.
  RecoveryJournal JournalFor(const std::string& mod) const {
    RecoveryJournal journal;
    journal.Layout = "accounts";
    journal.SteamExe = steam + "steam.exe";
    journal.ModInstallPath = account + "half-life";
    journal.Language = "english";
    journal.Game = "HL";
    journal.Mod = mod;
    return journal;
  }

  void Remember(const std::string& demo) {
    registry.strings[{Hive::CurrentUser, kOwnRegistryKey}] = {
        {"DEMOFILE", demo}, {"DEMODIR", program.File("demos" + sep + demo)}};
  }

  // Every file of the machine with its content (a hash of a large one) and
  // read-only bit, but the program's settings, log and a damaged journal
  // kept aside, and all of Valve's registry values.
  std::string Snapshot() {
    std::string state;
    for (const auto& e : fs::recursive_directory_iterator(program.Folder())) {
      const std::string name = e.path().filename().string();
      if (!e.is_regular_file() || name == "Reeltender.ini" || name == "Debug.txt" ||
          name == "Reeltender.journal.damaged") {
        continue;
      }
      const std::string content = TempFolder::ReadFile(e.path().string());
      state += e.path().string() + (attributes.attributes[e.path().string()].readOnly ? " [ro]" : "") + ": " +
               (content.size() < 200 ? content : std::to_string(std::hash<std::string>()(content))) + "\n";
    }
    for (const auto& [key, values] : registry.dwords) {
      for (const auto& [name, value] : values) state += key.second + "\\" + name + "=" + std::to_string(value) + "\n";
    }
    for (const auto& [key, values] : registry.strings) {
      if (key.second.rfind("Software\\Valve", 0) != 0) continue;
      for (const auto& [name, value] : values) state += key.second + "\\" + name + "=" + value + "\n";
    }
    return state;
  }

  // A run that starts, chooses the first resolution and plays; killed at the
  // n-th port call when `n` > 0. True when it died.
  bool PlayAndDieAt(int n) {
    Start();
    view.userEdited = true;
    view.resolution = 0;
    KillCountdown() = n;
    bool died = false;
    try {
      controller->PlayDemo();
    } catch (const Killed&) {
      died = true;
    }
    KillCountdown() = 0;
    return died;
  }
};

}  // namespace recovery_machine
