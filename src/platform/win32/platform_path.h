// The one place where a program path (bytes in the ANSI code page) becomes
// the path the wide Win32 functions take, and a name they return becomes
// program bytes again.
#pragma once

#include <string>

namespace platform::win32 {

// Converted through the ANSI code page, exactly as the A functions would;
// a path too long for them gets the "\\?\" form after it is made absolute.
std::wstring PlatformPath(const std::string& path);

// Text in the ANSI code page, and in UTF-8 (Steam's files, the library).
std::wstring WideFromAnsi(const std::string& text);
std::wstring WideFromUtf8(const std::string& text);
// As UTF-8 (every character has one).
std::string Utf8FromWide(const std::wstring& text);
// Through the ANSI code page; `lossy` tells whether a character had none there.
std::string AnsiFromWide(const std::wstring& text, bool* lossy = nullptr);
// An existing file or folder as a program path: through the ANSI code page,
// else by its short name (ASCII, where the volume keeps short names); empty
// when neither spells it. A trailing separator stays.
std::string ProgramPath(std::wstring path);

}  // namespace platform::win32
