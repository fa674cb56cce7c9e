// Screen pictures as 24-bit BMP files.
#pragma once

#include <windows.h>

// Saves the part of the screen that the visible windows cover.
bool CaptureWindows(const char* path);
// Saves the part of the screen that the window covers.
bool CaptureWindow(HWND window, const char* path);
