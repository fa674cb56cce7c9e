// The two questions Play asks before recording: the frame rates of F9 to
// F11 for Half-Life 1 (dialog 177), videos or pictures for Source (190).
#pragma once

#include "app/dialog_results.h"
#include "core/settings.h"
#include "ui/framework/dialog.h"

class CStartmovieEinstellungen : public ui::Dialog {
 public:
  explicit CStartmovieEinstellungen(Settings settings);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  Settings settings_;
};

class CAviBitmap : public ui::Dialog {
 public:
  explicit CAviBitmap(Settings settings);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override { EndDialog(dialog_result::kOptionsCancelled); }

 private:
  Settings settings_;
};
