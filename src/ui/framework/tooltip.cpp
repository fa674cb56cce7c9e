#include "ui/framework/tooltip.h"

#include <commctrl.h>

namespace ui {

namespace {

TOOLINFOA ToolFor(HWND owner, HWND control, const char* text) {
  TOOLINFOA tool = {};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND;
  tool.hwnd = owner;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = const_cast<char*>(text);
  return tool;
}

}  // namespace

Tooltip::Tooltip(HWND owner)
    : owner_(owner),
      window_(CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                              GetModuleHandleA(nullptr), nullptr)) {}

Tooltip::~Tooltip() {
  if (window_ != nullptr && IsWindow(window_)) DestroyWindow(window_);
}

void Tooltip::SetDelays(int initialMs, int displayMs) {
  SendMessageA(window_, TTM_SETDELAYTIME, TTDT_AUTOMATIC, MAKELPARAM(initialMs, 0));
  SendMessageA(window_, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(displayMs, 0));
}

void Tooltip::SetBackground(COLORREF colour) {
  SendMessageA(window_, TTM_SETTIPBKCOLOR, colour, 0);
}

void Tooltip::AddTool(HWND control, const char* text) {
  TOOLINFOA tool = ToolFor(owner_, control, text);
  SendMessageA(window_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

void Tooltip::SetToolText(HWND control, const char* text) {
  TOOLINFOA tool = ToolFor(owner_, control, text);
  SendMessageA(window_, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
}

void Tooltip::Activate(bool on) { SendMessageA(window_, TTM_ACTIVATE, on ? TRUE : FALSE, 0); }

void Tooltip::Relay(MSG& message) {
  if (window_ != nullptr) SendMessageA(window_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&message));
}

}  // namespace ui
