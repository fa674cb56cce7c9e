// Dialog 188: "Please wait..." while Play copies the demo. No behaviour of
// its own; it cannot be closed by the user.
#pragma once

#include "ui/framework/dialog.h"
#include "ui/resource.h"

class CReeltenderStatusDlg : public ui::Dialog {
 public:
  CReeltenderStatusDlg() : ui::Dialog(IDD_STATUS) {}

 protected:
  void OnCancel() override {}
};
