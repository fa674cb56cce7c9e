// The one place where a program path (bytes in the ANSI code page) becomes
// the path the wide Win32 functions take, and a name they return becomes
// program bytes again.
#pragma once

#include <string>

namespace platform::win32 {

// Converted through the ANSI code page, exactly as the A functions would;
// a path too long for them gets the "\\?\" form after it is made absolute.
std::wstring PlatformPath(const std::string& path);

// Through the ANSI code page, or the one given (Steam's files: CP_UTF8).
std::wstring Widen(const std::string& text, unsigned codePage = 0 /* CP_ACP */);
// As UTF-8 (every character has one).
std::string Utf8(const std::wstring& text);
// Through the ANSI code page; `lossy` tells whether a character had none there.
std::string Narrow(const std::wstring& text, bool* lossy = nullptr);
// An existing file or folder as a program path: through the ANSI code page,
// else by its short name (ASCII, where the volume keeps short names); empty
// when neither spells it. A trailing separator stays.
std::string ProgramPath(std::wstring path);

}  // namespace platform::win32
