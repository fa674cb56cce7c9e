// The two questions Play asks before recording: the frame rates of F9 to
// F11 for Half-Life 1 (dialog 177), videos or pictures for Source (190).
#pragma once

#include <string>

#include "ui/framework/dialog.h"

class CStartmovieEinstellungen : public ui::Dialog {
 public:
  static constexpr int kSaved = 5;  // the close box gives IDCANCEL (2)

  explicit CStartmovieEinstellungen(std::string programFolder);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  std::string programFolder_;
};

class CAviBitmap : public ui::Dialog {
 public:
  static constexpr int kSaved = 5;
  static constexpr int kCancelled = 6;

  explicit CAviBitmap(std::string programFolder);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override { EndDialog(kCancelled); }

 private:
  std::string programFolder_;
};
