// The two questions Play asks before recording: the frame rates of F9 to
// F11 for Half-Life 1 (dialog 177), videos or pictures for Source (190).
#pragma once

#include "core/settings.h"
#include "ui/framework/dialog.h"

class CStartmovieEinstellungen : public ui::Dialog {
 public:
  static constexpr int kSaved = 5;  // the close box gives IDCANCEL (2)

  explicit CStartmovieEinstellungen(Settings settings);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  Settings settings_;
};

class CAviBitmap : public ui::Dialog {
 public:
  static constexpr int kSaved = 5;
  static constexpr int kCancelled = 6;

  explicit CAviBitmap(Settings settings);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override { EndDialog(kCancelled); }

 private:
  Settings settings_;
};
