// The codes the program's dialogs end with, shared by the dialogs and the
// sequences that open them.
#pragma once

namespace dialog_result {

// The main window's own end (IDCANCEL).
inline constexpr int kMainWindowClosed = 2;
// The startmovie questions and the fix options (the close box of the
// startmovie question gives IDCANCEL).
inline constexpr int kOptionsSaved = 5;
inline constexpr int kOptionsCancelled = 6;
// The custom config dialog.
inline constexpr int kConfigSaved = 10;
inline constexpr int kConfigCancelled = 5;
// The Steam account dialog (saved is IDOK).
inline constexpr int kAccountSaved = 1;
inline constexpr int kAccountCancelled = 5;
inline constexpr int kNoAccountFound = 6;

}  // namespace dialog_result
