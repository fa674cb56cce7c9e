// The one place where a program path or text (UTF-8) becomes the UTF-16 the
// wide Win32 functions take, and what they return becomes UTF-8 again.
#pragma once

#include <string>

namespace platform::win32 {

// A program path for the wide functions; a path too long for them gets the
// "\\?\" form after it is made absolute.
std::wstring PlatformPath(const std::string& path);

// Program texts are UTF-8 (paths, window texts, Steam's files).
std::wstring WideFromUtf8(const std::string& text);
// Every character has a UTF-8 form, so nothing is lost.
std::string Utf8FromWide(const std::wstring& text);
// Bytes in the ANSI code page (a settings file of an earlier release).
std::wstring WideFromAnsi(const std::string& text);

}  // namespace platform::win32
