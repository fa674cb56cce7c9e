// The main window's skin: its two backgrounds, the picture top left that
// opens the window's menu, and the images of its nine bitmap buttons (each
// state, and the hover image, which is the pressed one and which "Play" and
// "Fix demo" show only while they are enabled). Every bitmap is loaded once,
// when the window is made, and owned here; painting only draws them.
#pragma once

#include <windows.h>

#include <array>
#include <map>
#include <optional>

#include "platform/win32/unique_handles.h"
#include "ui/resource.h"

struct SkinButton {
  int control;
  int normal, pressed, focused, disabled;  // 0: falls back to the normal image
  bool hoverOnlyWhenEnabled;
  bool labelled;  // the label is written on the image
};

inline constexpr std::array<SkinButton, 9> kSkinButtons = {{
    {IDC_BROWSE_STEAM, IDB_BROWSE_NORMAL, IDB_BROWSE_PRESSED, IDB_BROWSE_FOCUSED, 0, false, true},
    {IDC_BROWSE_DEMO, IDB_BROWSE_NORMAL, IDB_BROWSE_PRESSED, IDB_BROWSE_FOCUSED, 0, false, true},
    {IDC_OPTIONS, IDB_OPTIONS_NORMAL, IDB_OPTIONS_PRESSED, IDB_OPTIONS_FOCUSED, 0, false, true},
    {IDC_LIBRARY, IDB_OPTIONS_NORMAL, IDB_OPTIONS_PRESSED, IDB_OPTIONS_FOCUSED, 0, false, true},
    {IDC_FIX_DEMO, IDB_FIX_NORMAL, IDB_FIX_PRESSED, IDB_FIX_FOCUSED, IDB_FIX_DISABLED, true, true},
    {IDC_PLAY, IDB_PLAY_NORMAL, IDB_PLAY_PRESSED, IDB_PLAY_FOCUSED, IDB_PLAY_DISABLED, true, true},
    {IDC_MINIMIZE, IDB_MINIMIZE_NORMAL, IDB_MINIMIZE_PRESSED, 0, 0, false, false},
    {IDC_CLOSE, IDB_CLOSE_NORMAL, IDB_CLOSE_PRESSED, 0, 0, false, false},
    {IDC_TOGGLE_PLAYERS, IDB_TOGGLE_NORMAL, IDB_TOGGLE_PRESSED, 0, 0, false, false},
}};

const SkinButton* FindSkinButton(int control);

class Skin {
 public:
  // Loads every image of the skin from the module's resources.
  explicit Skin(HINSTANCE module);

  // Stretches the background for the player list shown or hidden over `area`.
  void PaintBackground(HDC dc, bool collapsed, const RECT& area) const;
  // Draws the button's image for its state (the hover image while `hover`);
  // a button whose image could not be loaded keeps its label on the skin.
  void DrawButton(const DRAWITEMSTRUCT& item, const SkinButton& button, bool hover) const;
  // The size of the button's normal image; none when it could not be loaded.
  std::optional<SIZE> ButtonSize(const SkinButton& button) const;
  // The picture that opens the window's menu.
  HBITMAP WindowMenuImage() const { return Image(IDB_WINDOW_MENU); }

 private:
  HBITMAP Image(int id) const;

  std::map<int, platform::win32::UniqueGdiObject> images_;
};
