// What a playback session tells the one who started it: messages for the
// user, and the wait while it copies a demo.
#pragma once

#include <string>

class PlaybackReport {
 public:
  virtual ~PlaybackReport() = default;
  virtual void Tell(const std::string& text, const std::string& caption) = 0;
  // A copy that blocks for a while begins (with the text to show) and ends.
  virtual void CopyStarted(const std::string& text) = 0;
  virtual void CopyEnded() = 0;
};
