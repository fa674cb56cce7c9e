// What the game recorded with startmovie (its pictures and sound), sorted
// into one folder per demo and recording: _TAV_Startmovie\{demo}\Part{n}\.
#pragma once

#include <string>

#include "core/debug_log.h"

class StartmovieRecordings {
 public:
  explicit StartmovieRecordings(DebugLog& log) : log_(log) {}

  // Moves the recording's files out of `pictures` (the folder the game
  // writes them to) into the next part's folder; Half-Life 1 sorts only its
  // pictures.
  void Sort(const std::string& pictures, const std::string& demoFileName, bool source);
  // The part the next recording becomes.
  int NextPart() const { return part_; }

 private:
  DebugLog& log_;
  int part_ = 1;
};
