// What a playback changed outside the program and the values to put back,
// kept in a small file beside the settings so that a run that ends without
// its exit (killed, crashed, power cut) can be undone at the next start.
//
// The journal names no file, folder or registry key: it holds where the
// game's folders derive from (Steam's values and the demo's game and mod),
// which steps were taken and the values to write back. Everything a restore
// touches is derived again from these with the rules Play used, so a
// damaged or hand-made journal can reach nothing but the program's own
// files in a game's folders, a game's video settings and a game's launch
// options.
#pragma once

#include <optional>
#include <string>

#include "playback/launch_state.h"

struct RecoveryJournal {
  // Steam's values the playback used: "accounts" or "libraries", the layout.
  std::string Layout;
  std::string SteamExe;
  std::string ModInstallPath;
  std::string Language;
  // The game of the run's first playback (every later one plays the same).
  std::string Game;
  std::string Mod;

  bool ConfigBackedUp = false;
  bool ConfigProtected = false;
  bool ConfigCreated = false;
  bool FoldersCreated = false;
  bool ConfigWasReadOnly = false;
  bool DemoCopied = false;
  bool CustomConfigCopied = false;
  bool SkipActionsWritten = false;
  bool VideoSettingsChanged = false;
  std::string SavedScreenWidth, SavedScreenHeight, SavedScreenWindowed;  // decimal numbers
  bool LaunchOptionsChanged = false;
  std::string SavedLaunchOptions;
};

std::string SerializeJournal(const RecoveryJournal& journal);
// Empty when the text is damaged, cut short, or holds anything but the
// journal's own keys with values of their kind. Lines may end in CR LF (a
// journal saved from an editor); a journal of an earlier version, which
// lacks the later steps, is read as well.
std::optional<RecoveryJournal> ParseJournal(const std::string& text);

// Only the origin's fields (Steam's values, game and mod) of whatever lines
// of a damaged journal are whole; everything else stays empty.
RecoveryJournal JournalOriginOf(const std::string& text);

// Written through a temporary file and a rename: the journal on disk is
// always whole, the old one or the new one.
bool WriteJournal(const std::string& path, const RecoveryJournal& journal);
