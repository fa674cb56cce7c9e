// Between a running playback's LaunchState and its recovery journal.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "games/steam_install.h"
#include "playback/launch_state.h"
#include "playback/recovery_journal.h"

// Where the playback's folders derive from, as Play used them.
struct JournalOrigin {
  SteamOrigin Steam;
  Engine engine = Engine::None;
  std::string Mod;
};

RecoveryJournal JournalOf(const LaunchState& launch, const JournalOrigin& origin);

// What a journal allows: the LaunchState the exit of the interrupted run
// would have restored from, with every folder, registry key and application
// id derived again from the journal's origin by Play's rules; or that its
// game cannot be reached now (its library is away, or the app's folder is
// gone while Steam updates it), to be tried again later; or nothing, when the
// origin cannot have come from a playback (a game without a profile, a mod
// or language that is no plain name, a game folder that is not below the
// Steam folder) or names another Steam than `steamNow`, the one the program
// finds now. `exists` answers the folder probes of the derivation.
struct JournalReading {
  enum class Use { Restore, Unreachable, Damaged };
  Use use = Use::Damaged;
  LaunchState launch;
};
JournalReading LaunchStateFromJournal(const RecoveryJournal& journal, const SteamInstall& steamNow,
                                      const std::function<bool(const std::string&)>& exists);
