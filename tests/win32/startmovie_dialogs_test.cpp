// The two startmovie dialogs, run modally here and driven from a second thread.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>
#include <thread>

#include "fakes/temp_folder.h"
#include "platform/win32/win32_ports.h"
#include "ui/resource.h"
#include "ui/startmovie_dialogs.h"

namespace {

// Runs `dialog` modally while `drive` works on its window from another thread.
INT_PTR RunDriven(ui::Dialog& dialog, const char* caption, const std::function<void(HWND)>& drive) {
  // The driver thread starts before DoModal, which blocks this thread running the dialog's loop
  // until the dialog ends.
  std::thread driver([&] {
    // The dialog is shown once its initialisation is done.
    HWND window = nullptr;
    // Up to 400 polls at 25 ms, about ten seconds; a window that is found but not yet visible is
    // still initialising.
    for (int i = 0; i < 400; ++i, Sleep(25)) {
      window = FindWindowA(nullptr, caption);
      if (window != nullptr && IsWindowVisible(window)) break;
    }
    if (window != nullptr) drive(window);
  });
  // The value the dialog ended with, such as IDCANCEL or one of the dialog_result codes checked
  // below.
  const INT_PTR result = dialog.DoModal(nullptr);
  driver.join();
  return result;
}

// Posted rather than sent, so the click is handled by the dialog's own loop and the driver thread
// never waits on it.
void Click(HWND window, int id) { PostMessageA(GetDlgItem(window, id), BM_CLICK, 0, 0); }

// The settings file of a program folder, as the main window hands it on.
struct ProgramSettings {
  // Settings is constructed from file, so file must be declared first: members initialise in
  // declaration order.
  explicit ProgramSettings(const TempFolder& program) : file(program.File("Reeltender.ini")) {}
  platform::win32::ProfileSettingsFile file;
  Settings settings{file};
};

// CB_GETCURSEL gives the zero-based selected index, or CB_ERR, -1, when nothing is selected.
LRESULT Selection(HWND window, int id) {
  return SendDlgItemMessageA(window, id, CB_GETCURSEL, 0, 0);
}

TEST(StartmovieSettings, ShowsTheStoredRatesAndSavesTheChosenOnes) {
  TempFolder program;
  LRESULT shown[3] = {};
  LRESULT tooltips = 0;
  ProgramSettings stored(program);
  CStartmovieEinstellungen dialog(stored.settings);
  const INT_PTR result = RunDriven(dialog, "TAV Startmovie Script Settings", [&](HWND w) {
    shown[0] = Selection(w, IDC_FPS_NORMAL);
    shown[1] = Selection(w, IDC_FPS_SLOW);
    shown[2] = Selection(w, IDC_FPS_VERY_SLOW);
    tooltips = SendDlgItemMessageA(w, IDC_FPS_NORMAL, CB_GETCOUNT, 0, 0);
    // An Escape posted to the combo box ahead of the OK click; the result still being
    // kOptionsSaved shows this key does not close the dialog.
    PostMessageA(GetDlgItem(w, IDC_FPS_NORMAL), WM_KEYDOWN, VK_ESCAPE, 1);
    // Index 19 is the last of the 20 entries and must be written as is.
    SendDlgItemMessageA(w, IDC_FPS_NORMAL, CB_SETCURSEL, 19, 0);
    Click(w, IDOK);
  });
  EXPECT_EQ(result, dialog_result::kOptionsSaved);
  // The 20 rates run from 5 to 100 in steps of 5, so index i stands for 5 times (i + 1): index 2
  // is 15, 3 is 20, 4 is 25.
  EXPECT_EQ(shown[0], 2);  // 15
  EXPECT_EQ(shown[1], 3);  // 20
  EXPECT_EQ(shown[2], 4);  // 25
  EXPECT_EQ(tooltips, 20) << "the rates 5 to 100";
  const std::string ini = program.ReadText("Reeltender.ini");
  // The file holds list indexes, not the rates they stand for.
  EXPECT_NE(ini.find("FPS_Normal=19"), std::string::npos) << ini;
  EXPECT_NE(ini.find("FPS_Langsam=3"), std::string::npos);
  EXPECT_NE(ini.find("FPS_SehrLangsam=4"), std::string::npos);
}

TEST(StartmovieSettings, AnIndexOutsideTheListIsSavedAsNoSelection) {
  TempFolder program;
  // A stored 25 lies outside the indexes 0 to 19, so the list shows no selection and OK writes
  // CB_ERR, -1.
  program.Write("Reeltender.ini", "[Startmovie Script]\r\nFPS_Normal=25\r\n");
  ProgramSettings stored(program);
  CStartmovieEinstellungen dialog(stored.settings);
  RunDriven(dialog, "TAV Startmovie Script Settings", [&](HWND w) { Click(w, IDOK); });
  EXPECT_NE(program.ReadText("Reeltender.ini").find("FPS_Normal=-1"), std::string::npos);
}

TEST(StartmovieSettings, CloseBoxCancelsWithTwo) {
  TempFolder program;
  ProgramSettings stored(program);
  CStartmovieEinstellungen dialog(stored.settings);
  const INT_PTR result = RunDriven(dialog, "TAV Startmovie Script Settings", [&](HWND w) {
    // The close box arrives as SC_CLOSE; the dialog ends with IDCANCEL and writes no file.
    PostMessageA(w, WM_SYSCOMMAND, SC_CLOSE, 0);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_FALSE(program.Exists("Reeltender.ini"));
}

TEST(AviBitmap, ChoiceIsStoredAsZeroOrOne) {
  struct Case {
    const char* stored;
    LRESULT shown;
    int choose;
    const char* written;
  };
  // A stored "1" shows index 1 and choosing 0 writes 0; a stored "yes" shows index 0, and choosing
  // 1 writes 1.
  const Case cases[] = {{"1", 1, 0, "AviBitmaps=0"}, {"yes", 0, 1, "AviBitmaps=1"}};
  for (const Case& c : cases) {
    TempFolder program;
    program.Write("Reeltender.ini", std::string("[Startmovie Script]\r\nAviBitmaps=") + c.stored + "\r\n");
    // -2 is neither an index nor CB_ERR, so it remains only if the driver never reached the
    // window.
    LRESULT shown = -2;
    ProgramSettings stored(program);
    CAviBitmap dialog(stored.settings);
    const INT_PTR result = RunDriven(dialog, "Startmovie .avi / bitmaps", [&](HWND w) {
      shown = Selection(w, IDC_AVI_OR_PICTURES);
      SendDlgItemMessageA(w, IDC_AVI_OR_PICTURES, CB_SETCURSEL, c.choose, 0);
      Click(w, IDOK);
    });
    EXPECT_EQ(result, dialog_result::kOptionsSaved);
    EXPECT_EQ(shown, c.shown) << c.stored;
    EXPECT_NE(program.ReadText("Reeltender.ini").find(c.written), std::string::npos) << c.stored;
  }
}

TEST(AviBitmap, CancelWritesNothing) {
  TempFolder program;
  ProgramSettings stored(program);
  CAviBitmap dialog(stored.settings);
  const INT_PTR result =
      RunDriven(dialog, "Startmovie .avi / bitmaps", [&](HWND w) { Click(w, IDCANCEL); });
  // The Cancel button gives kOptionsCancelled, unlike the close box of the other dialog's test,
  // which gives IDCANCEL.
  EXPECT_EQ(result, dialog_result::kOptionsCancelled);
  EXPECT_FALSE(program.Exists("Reeltender.ini"));
}

// A handler that throws does not end the program in silence: the dialog
// hears what failed (and tells the user; here the test takes the call).
TEST(DialogFramework, AHandlerThatThrowsIsReported) {
  struct Throwing : ui::Dialog {
    // The template supplies the "Fix demo options" caption that RunDriven searches for.
    Throwing() : ui::Dialog(IDD_FIX_DEMO_OPTIONS) {}
    std::vector<std::string> failures;
    bool OnCommand(int id, int /*code*/) override {
      if (id == IDOK) throw std::runtime_error("disk full");
      return false;
    }
    void OnUnexpectedFailure(const char* what) override { failures.push_back(what); }
  } dialog;
  RunDriven(dialog, "Fix demo options", [](HWND window) {
    // Sent, so the throw happens while the dialog's thread handles it and the driver waits; the
    // dialog must survive it for the posted IDCANCEL to end DoModal.
    SendMessageA(window, WM_COMMAND, IDOK, 0);
    PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(dialog.failures, std::vector<std::string>{"disk full"});
}

}  // namespace
