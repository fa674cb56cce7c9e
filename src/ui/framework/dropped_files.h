// Files dropped from Explorer onto a window.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

namespace ui {

// The names the drop carries, in its order; the drop is finished.
std::vector<std::wstring> TakeDroppedFiles(HDROP drop);

}  // namespace ui
