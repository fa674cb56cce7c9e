// Draws the main window's owner-drawn buttons: a raised face with the
// button's text, sunken while pressed, grey while disabled.
#pragma once

#include <windows.h>

void DrawOwnerDrawnButton(const DRAWITEMSTRUCT& item);
