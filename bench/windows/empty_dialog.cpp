// The anchor of the start-up benchmark: the least a Win32 program can show,
// an empty dialog made from a template in memory. Ends when it is closed.
#include <windows.h>

#include <array>

namespace {

INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message == WM_CLOSE) {
    EndDialog(dialog, 0);
    return TRUE;
  }
  return message == WM_INITDIALOG;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  // A DLGTEMPLATE followed by no menu, the default class and the title.
  struct alignas(4) Template {
    DLGTEMPLATE header;
    WORD menu = 0;
    WORD windowClass = 0;
    std::array<wchar_t, 13> title = {L'E', L'm', L'p', L't', L'y', L' ', L'd', L'i', L'a', L'l', L'o', L'g', 0};
  } dialog{};
  dialog.header.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_CENTER;
  dialog.header.cx = 431;
  dialog.header.cy = 277;
  DialogBoxIndirectW(instance, &dialog.header, nullptr, Procedure);
  return 0;
}
