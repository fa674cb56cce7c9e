// The whole screen into a 24-bit BMP file.
#pragma once

#include <windows.h>

bool CaptureScreen(const char* path);
