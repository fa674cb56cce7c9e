/*
 * Implements the dialog base. Procedure finds the object through the pointer stored in DWLP_USER
 * at WM_INITDIALOG, and Dispatch turns messages into virtual calls. DoModal runs its own message
 * loop until EndDialog sets ended_. The answer to a handled message goes back either directly or
 * through DWLP_MSGRESULT, as the dialog manager expects for that message. Exceptions from any
 * handler stop in Procedure and reach OnUnexpectedFailure. WM_NCDESTROY clears the stored pointer
 * and window_, so a destroyed window no longer calls into the object.
 */
#include "ui/framework/dialog.h"

#include <exception>
#include <string>

#include "core/program_identity.h"
#include "ui/framework/window_text.h"

namespace ui {

namespace {

// Messages whose answer a dialog procedure returns itself instead of
// through DWLP_MSGRESULT.
bool ReturnsValueDirectly(UINT message) {
  switch (message) {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
      return true;
    default:
      return false;
  }
}

}  // namespace

// When the window was destroyed first, WM_NCDESTROY has already set window_ to null and nothing is
// done here.
Dialog::~Dialog() {
  // No message may reach a half-destroyed object.
  if (window_ != nullptr) {
    SetWindowLongPtrW(window_, DWLP_USER, 0);
    DestroyWindow(window_);
  }
}

bool Dialog::Create(HWND parent) {
  // Reset so that a dialog object can run again after an earlier EndDialog.
  ended_ = false;
  const LPARAM self = reinterpret_cast<LPARAM>(this);
  return CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId_), parent,
                            &Dialog::Procedure, self) != nullptr;
}

void Dialog::Destroy() {
  if (window_ != nullptr) DestroyWindow(window_);
}

INT_PTR Dialog::DoModal(HWND parent) {
  // The owner takes no input from the start: OnInitDialog may already open
  // further dialogs. One that was disabled before stays so afterwards.
  const bool parentWasEnabled = parent != nullptr && IsWindowEnabled(parent);
  if (parent != nullptr) EnableWindow(parent, FALSE);
  if (!Create(parent)) {
    if (parentWasEnabled) EnableWindow(parent, TRUE);
    return -1;
  }
  // OnInitDialog may already have called EndDialog; the window is then never shown.
  if (!ended_) ShowWindow(window_, SW_SHOW);

  MSG message;
  bool quit = false;
  while (!ended_) {
    // Wide, so that letters beyond the ANSI code page reach the windows.
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    // GetMessageW returns 0 for WM_QUIT and -1 on failure; either ends the loop, but only WM_QUIT
    // is passed on.
    if (got <= 0) {
      quit = got == 0;
      break;
    }
    // Swallows Escape here, before IsDialogMessageW could turn it into IDCANCEL.
    if (PreTranslateMessage(message)) continue;
    if (!IsDialogMessageW(window_, &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }

  if (parentWasEnabled) {
    EnableWindow(parent, TRUE);
    SetActiveWindow(parent);
  }
  Destroy();
  // This loop took the WM_QUIT, so it is posted again with its exit code for the caller's loop.
  if (quit) PostQuitMessage(static_cast<int>(message.wParam));
  // IDCANCEL unless EndDialog gave another code.
  return result_;
}

void Dialog::EndDialog(INT_PTR result) {
  result_ = result;
  ended_ = true;
  // Wakes the loop when no other message is waiting.
  if (window_ != nullptr) PostMessageW(window_, WM_NULL, 0, 0);
}

Tooltip& Dialog::CreateTooltip() {
  // A second call replaces the earlier tooltip, whose unique_ptr destroys it.
  tooltip_ = std::make_unique<Tooltip>(window_);
  return *tooltip_;
}

bool Dialog::PreTranslateMessage(MSG& message) {
  if ((message.message == WM_KEYDOWN || message.message == WM_KEYUP) &&
      message.wParam == VK_ESCAPE) {
    return true;
  }
  // Every other message is relayed, so the tooltip sees mouse movement over its tools.
  if (tooltip_) tooltip_->Relay(message);
  return false;
}

INT_PTR Dialog::OnMessage(UINT, WPARAM, LPARAM, bool& handled) {
  handled = false;
  return 0;
}

INT_PTR Dialog::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      // The BOOL goes back directly; TRUE lets the system set the default focus.
      return OnInitDialog();
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const int code = HIWORD(wParam);
      // OnCommand sees every command first; OK and Cancel clicks reach OnOK and OnCancel only when
      // it declines them.
      if (OnCommand(id, code)) return TRUE;
      if (id == IDOK && code == BN_CLICKED) {
        OnOK();
        return TRUE;
      }
      if (id == IDCANCEL && code == BN_CLICKED) {
        OnCancel();
        return TRUE;
      }
      break;
    }
    case WM_NCDESTROY: {
      bool handled = false;
      // Derived handlers still see WM_NCDESTROY, but their result is ignored.
      OnMessage(message, wParam, lParam, handled);
      SetWindowLongPtrW(window_, DWLP_USER, 0);
      window_ = nullptr;
      return FALSE;
    }
    default:
      break;
  }
  bool handled = false;
  const INT_PTR result = OnMessage(message, wParam, lParam, handled);
  // An unhandled message returns FALSE, so the dialog manager does its default processing.
  if (!handled) return FALSE;
  if (ReturnsValueDirectly(message)) return result;
  // Any other message's answer travels in DWLP_MSGRESULT, and TRUE marks the message processed;
  // WM_NOTIFY results such as custom-draw flags go this way.
  SetWindowLongPtrW(window_, DWLP_MSGRESULT, result);
  return TRUE;
}

INT_PTR CALLBACK Dialog::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Dialog* self = nullptr;
  if (message == WM_INITDIALOG) {
    self = reinterpret_cast<Dialog*>(lParam);
    self->window_ = window;
    SetWindowLongPtrW(window, DWLP_USER, lParam);
  } else {
    self = reinterpret_cast<Dialog*>(GetWindowLongPtrW(window, DWLP_USER));
  }
  // Messages that come before WM_INITDIALOG or after WM_NCDESTROY find no object and get default
  // processing.
  if (self == nullptr) return FALSE;
  try {
    return self->Dispatch(message, wParam, lParam);
  } catch (const std::exception& failure) {
    self->OnUnexpectedFailure(failure.what());
  } catch (...) {
    self->OnUnexpectedFailure("unknown failure");
  }
  return FALSE;
}

void Dialog::OnUnexpectedFailure(const char* what) {
  // Only the first failure of each dialog object shows a message box.
  if (failureTold_) return;
  failureTold_ = true;
  const std::string text = std::string("This action could not be completed (") + what + ").";
  ShowMessage(window_, text, kMessageCaption, MB_OK | MB_ICONWARNING);
}

}  // namespace ui
