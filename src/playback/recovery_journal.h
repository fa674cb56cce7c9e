// What a playback changed outside the program and the values to put back,
// kept in a small file beside the settings so that a run that ends without
// its exit (killed, crashed, power cut) can be undone at the next start.
#pragma once

#include <optional>
#include <string>

#include "playback/launch_state.h"

struct RecoveryJournal {
  LaunchState launch;
  std::string configName;
  std::string scriptName;
};

std::string SerializeJournal(const RecoveryJournal& journal);
// Empty when the text is damaged or cut short.
std::optional<RecoveryJournal> ParseJournal(const std::string& text);

// Written through a temporary file and a rename: the journal on disk is
// always whole, the old one or the new one.
bool WriteJournal(const std::string& path, const RecoveryJournal& journal);
