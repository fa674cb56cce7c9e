// The eight bitmap buttons of the main window: their images per state and
// the hover image (the pressed one), which "Play" and "Fix demo" show only
// while they are enabled.
#pragma once

#include <windows.h>

#include <array>

#include "ui/resource.h"

struct SkinButton {
  int control;
  int normal, pressed, focused, disabled;  // 0: falls back to the normal image
  bool hoverOnlyWhenEnabled;
  bool labelled;  // the label is written on the image
};

inline constexpr std::array<SkinButton, 8> kSkinButtons = {{
    {IDC_BROWSE_STEAM, IDB_BROWSE_NORMAL, IDB_BROWSE_PRESSED, IDB_BROWSE_FOCUSED, 0, false, true},
    {IDC_BROWSE_DEMO, IDB_BROWSE_NORMAL, IDB_BROWSE_PRESSED, IDB_BROWSE_FOCUSED, 0, false, true},
    {IDC_OPTIONS, IDB_OPTIONS_NORMAL, IDB_OPTIONS_PRESSED, IDB_OPTIONS_FOCUSED, 0, false, true},
    {IDC_FIX_DEMO, IDB_FIX_NORMAL, IDB_FIX_PRESSED, IDB_FIX_FOCUSED, IDB_FIX_DISABLED, true, true},
    {IDC_PLAY, IDB_PLAY_NORMAL, IDB_PLAY_PRESSED, IDB_PLAY_FOCUSED, IDB_PLAY_DISABLED, true, true},
    {IDC_MINIMIZE, IDB_MINIMIZE_NORMAL, IDB_MINIMIZE_PRESSED, 0, 0, false, false},
    {IDC_CLOSE, IDB_CLOSE_NORMAL, IDB_CLOSE_PRESSED, 0, 0, false, false},
    {IDC_TOGGLE_PLAYERS, IDB_TOGGLE_NORMAL, IDB_TOGGLE_PRESSED, 0, 0, false, false},
}};

const SkinButton* FindSkinButton(int control);

// Draws the button's image for its state (the hover image while `hover`).
void DrawSkinButton(const DRAWITEMSTRUCT& item, const SkinButton& button, bool hover);

// The size of the button's normal image.
SIZE SkinButtonSize(const SkinButton& button);
