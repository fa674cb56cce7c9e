/*
 * Reads every name out of a shell drop handle as a wide string and then releases the handle, so
 * callers must not use the handle afterwards.
 */
#include "ui/framework/dropped_files.h"

namespace ui {

std::vector<std::wstring> TakeDroppedFiles(HDROP drop) {
  std::vector<std::wstring> names;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    // A query with no buffer returns the length without the terminator, hence the extra character;
    // the string is then cut to the count actually copied.
    std::wstring name(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
    name.resize(DragQueryFileW(drop, i, name.data(), static_cast<UINT>(name.size())));
    names.push_back(std::move(name));
  }
  DragFinish(drop);
  return names;
}

}  // namespace ui
