/*
 * Owns one tooltip control window created for an owner dialog. Tools are registered by control
 * handle, so the tip shows anywhere over that control. Text comes in as UTF-8 and is widened
 * before TTM_ADDTOOLW or TTM_UPDATETIPTEXTW. The control learns of mouse movement only through
 * Relay.
 */
#include "ui/framework/tooltip.h"

#include <commctrl.h>

#include "platform/win32/platform_path.h"

namespace ui {

namespace {

// With TTF_IDISHWND, uId carries the control's handle and hwnd names the window that owns the
// tool; the text pointer is only read during the send that follows.
TOOLINFOW ToolFor(HWND owner, HWND control, std::wstring& text) {
  TOOLINFOW tool = {};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND;
  tool.hwnd = owner;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = text.data();
  return tool;
}

}  // namespace

Tooltip::Tooltip(HWND owner)
    : owner_(owner),
      window_(CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                              GetModuleHandleW(nullptr), nullptr)) {}

Tooltip::~Tooltip() {
  // Destroying the owner also destroys this owned popup, so IsWindow keeps the destructor from
  // destroying a handle that is already gone.
  if (window_ != nullptr && IsWindow(window_)) DestroyWindow(window_);
}

void Tooltip::SetDelays(int initialMs, int displayMs) {
  // TTDT_AUTOMATIC derives all three delays from the initial one; the next line then overrides the
  // display time alone.
  SendMessageW(window_, TTM_SETDELAYTIME, TTDT_AUTOMATIC, MAKELPARAM(initialMs, 0));
  SendMessageW(window_, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(displayMs, 0));
}

void Tooltip::SetBackground(COLORREF colour) {
  SendMessageW(window_, TTM_SETTIPBKCOLOR, colour, 0);
}

void Tooltip::AddTool(HWND control, const std::string& text) {
  std::wstring wide = platform::win32::WideFromUtf8(text);
  TOOLINFOW tool = ToolFor(owner_, control, wide);
  SendMessageW(window_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void Tooltip::SetToolText(HWND control, const std::string& text) {
  std::wstring wide = platform::win32::WideFromUtf8(text);
  TOOLINFOW tool = ToolFor(owner_, control, wide);
  SendMessageW(window_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void Tooltip::Activate(bool on) { SendMessageW(window_, TTM_ACTIVATE, on ? TRUE : FALSE, 0); }

void Tooltip::Relay(MSG& message) {
  // Passes the message on, so the control can track the mouse over its tools.
  if (window_ != nullptr) SendMessageW(window_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&message));
}

}  // namespace ui
