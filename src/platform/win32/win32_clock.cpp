/*
 * Reads local wall-clock time to the second from GetLocalTime, and waits with the Win32 Sleep.
 */
#include "platform/win32/win32_ports.h"

namespace platform::win32 {

LocalTime Win32Clock::Now() {
  SYSTEMTIME t;
  GetLocalTime(&t);
  return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
}

void Win32Clock::Sleep(int milliseconds) { ::Sleep(static_cast<DWORD>(milliseconds)); }

}  // namespace platform::win32
