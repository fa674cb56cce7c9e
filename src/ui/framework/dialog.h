// A small dialog base in place of a framework: one static procedure stores
// `this` and forwards to virtual handlers; no exception escapes a callback.
#pragma once

#include <windows.h>

#include <memory>

#include "ui/framework/tooltip.h"

namespace ui {

class Dialog {
 public:
  // Every dialog is a Unicode window: its controls keep their texts in UTF-16.
  explicit Dialog(int templateId) : templateId_(templateId) {}
  virtual ~Dialog();
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  // Runs the dialog with a message loop of its own, so every message passes
  // PreTranslateMessage first; returns the code given to EndDialog.
  INT_PTR DoModal(HWND parent = nullptr);
  // Creates the dialog modeless; the caller shows and destroys it.
  bool Create(HWND parent);
  void Destroy();
  void EndDialog(INT_PTR result);

  HWND Handle() const { return window_; }
  HWND Item(int id) const { return GetDlgItem(window_, id); }
  // The window is this dialog or one of its controls.
  bool Holds(HWND window) const {
    return window_ != nullptr && (window == window_ || IsChild(window_, window));
  }

  // Creates the tooltip control for this dialog (owned by it).
  Tooltip& CreateTooltip();
  Tooltip* TooltipControl() const { return tooltip_.get(); }

 protected:
  virtual BOOL OnInitDialog() { return TRUE; }
  virtual void OnOK() { EndDialog(IDOK); }
  virtual void OnCancel() { EndDialog(IDCANCEL); }
  // A click or notification from a control or menu; true when handled.
  virtual bool OnCommand(int /*id*/, int /*code*/) { return false; }
  // Every other message; return a value and set `handled` to take it.
  virtual INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
  // Escape never closes a dialog; the tooltip sees mouse messages first.
  virtual bool PreTranslateMessage(MSG& message);
  // A handler threw: what it was doing did not complete. The user is told
  // once a dialog (a failing paint would otherwise ask at every repaint);
  // a dialog with a log records each.
  virtual void OnUnexpectedFailure(const char* what);

 private:
  static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

  int templateId_;
  HWND window_ = nullptr;
  bool ended_ = false;
  bool failureTold_ = false;
  INT_PTR result_ = IDCANCEL;
  std::unique_ptr<Tooltip> tooltip_;
};

}  // namespace ui
