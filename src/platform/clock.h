// Port: local time and waiting.
#pragma once

#include <functional>

#include "core/local_time.h"

namespace platform {

using ::LocalTime;

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalTime Now() = 0;
  virtual void Sleep(int milliseconds) = 0;
};

// The clock's time, for what needs only the time (the debug log).
inline std::function<LocalTime()> TimeOf(Clock& clock) {
  return [&clock] { return clock.Now(); };
}

}  // namespace platform
