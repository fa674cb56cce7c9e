// Saves the visible windows as a 24-bit BMP: screenshot.exe OUT.bmp
// Used by the sandbox run.
#include <cstdio>

#include "screen_capture.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: screenshot OUT.bmp\n");
    return 1;
  }
  return CaptureWindows(argv[1]) ? 0 : 1;
}
