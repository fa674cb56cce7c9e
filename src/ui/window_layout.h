// Window sizes and title-button places with the player list shown or hidden
// (pixels from the window's top-left corner).
#pragma once

#include <array>

#include "ui/resource.h"

struct TitleButtonPlace {
  int control;
  int x;
  int y;
};

struct WindowLayout {
  int width;
  int height;
  std::array<TitleButtonPlace, 3> titleButtons;
  int cursorX;  // the centre of "O" at its new place
  int cursorY;
};

inline constexpr int kTitleButtonSize = 15;
// The skin's caption strip, and where its title starts (after the window menu).
inline constexpr int kCaptionHeight = 23;
inline constexpr int kCaptionTextLeft = 24;

inline constexpr WindowLayout kExpandedLayout = {
    649, 450, {{{IDC_MINIMIZE, 585, 4}, {IDC_TOGGLE_PLAYERS, 607, 4}, {IDC_CLOSE, 629, 4}}}, 614,
    12};
inline constexpr WindowLayout kCollapsedLayout = {
    453, 450, {{{IDC_MINIMIZE, 389, 4}, {IDC_TOGGLE_PLAYERS, 411, 4}, {IDC_CLOSE, 433, 4}}}, 418,
    12};
