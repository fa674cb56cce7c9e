// Paths of the build tree as a Windows program under Wine sees them: the
// host's root is drive Z:.
#pragma once

#include <string>

inline std::string WinePath(std::string hostPath) {
  for (char& c : hostPath) {
    if (c == '/') c = '\\';
  }
  return "Z:" + hostPath;
}
