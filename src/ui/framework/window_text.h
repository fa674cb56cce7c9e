// The program's texts (UTF-8) into and out of windows, through the wide
// calls: a window keeps every character, whatever the ANSI code page.
#pragma once

#include <windows.h>

#include <string>

namespace ui {

std::string TextOf(HWND window);
void PutText(HWND window, const std::string& text);
void PutItemText(HWND dialog, int id, const std::string& text);
int ShowMessage(HWND owner, const std::string& text, const std::string& caption, UINT flags);
// A list box's or combo box's new line (LB_ADDSTRING, CB_ADDSTRING).
LRESULT AddListLine(HWND dialog, int id, UINT message, const std::string& line);

}  // namespace ui
