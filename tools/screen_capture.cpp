/*
 * Saves a rectangle of the screen as a 24-bit BMP file. CaptureWindows takes the union of the
 * visible top-level windows, clipped to the primary screen, and CaptureWindow takes one window's
 * rectangle. Both go through CaptureArea, which copies the screen into a memory bitmap, reads it
 * back as padded rows, then writes the two headers and the rows.
 */
#include "screen_capture.h"

#include <cstdio>
#include <vector>

namespace {

BOOL CALLBACK AddVisibleWindow(HWND window, LPARAM area) {
  RECT r;
  if (IsWindowVisible(window) && GetWindowRect(window, &r) && !IsRectEmpty(&r)) {
    // The area starts empty, and a union with an empty rectangle gives the other one, so the first
    // visible window sets it.
    UnionRect(reinterpret_cast<RECT*>(area), reinterpret_cast<RECT*>(area), &r);
  }
  return TRUE;
}

// The union of the visible top-level windows, within the screen; the whole
// screen when nothing is shown.
RECT VisibleWindowsArea() {
  const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  RECT area{};
  EnumWindows(&AddVisibleWindow, reinterpret_cast<LPARAM>(&area));
  RECT clipped;
  // When no window was added the area is still empty, the intersection fails, and the whole screen
  // is used.
  return IntersectRect(&clipped, &area, &screen) ? clipped : screen;
}

}  // namespace

namespace {

bool CaptureArea(const RECT& area, const char* path) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
  // The bitmap is taken back out of the memory DC before GetDIBits, which needs it unselected.
  SelectObject(memory, old);

  BITMAPINFOHEADER info = {};
  info.biSize = sizeof info;
  info.biWidth = width;
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biCompression = BI_RGB;
  // Each row is padded to a multiple of four bytes: a width of 101 gives 303 bytes, rounded up to
  // 304.
  const int stride = (width * 3 + 3) & ~3;
  std::vector<unsigned char> pixels(static_cast<size_t>(stride) * height);
  GetDIBits(memory, bitmap, 0, height, pixels.data(), reinterpret_cast<BITMAPINFO*>(&info),
            DIB_RGB_COLORS);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);

  BITMAPFILEHEADER file = {};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
  FILE* out = std::fopen(path, "wb");
  if (out == nullptr) return false;
  std::fwrite(&file, sizeof file, 1, out);
  std::fwrite(&info, sizeof info, 1, out);
  std::fwrite(pixels.data(), 1, pixels.size(), out);
  std::fclose(out);
  return true;
}

}  // namespace

bool CaptureWindows(const char* path) { return CaptureArea(VisibleWindowsArea(), path); }

bool CaptureWindow(HWND window, const char* path) {
  RECT area;
  return GetWindowRect(window, &area) && CaptureArea(area, path);
}
