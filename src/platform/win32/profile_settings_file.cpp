#include <optional>

#include "core/file_io.h"
#include "platform/win32/platform_path.h"
#include "platform/win32/win32_ports.h"

namespace platform::win32 {

namespace {

constexpr char kUtf16Mark[] = "\xFF\xFE";

std::string Utf16Bytes(const std::wstring& text) {
  std::string bytes(kUtf16Mark);
  for (const wchar_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>((unit >> 8) & 0xFF);
  }
  return bytes;
}

}  // namespace

std::string ProfileSettingsFile::Read(const std::string& section, const std::string& key,
                                      const std::string& defaultValue) {
  wchar_t buffer[kSettingsValueMax + 1] = {};
  const DWORD length = GetPrivateProfileStringW(WideFromUtf8(section).c_str(), WideFromUtf8(key).c_str(),
                                                WideFromUtf8(defaultValue).c_str(), buffer, kSettingsValueMax + 1,
                                                WideFromUtf8(path_).c_str());
  return Utf8FromWide(std::wstring(buffer, length));
}

// The profile functions keep a file in UTF-16 only when it starts with the
// byte order mark; in any other file they would write through the ANSI code
// page and lose what it cannot spell. A file of an earlier release (ANSI) or
// a hand-edited one in UTF-8 is turned into UTF-16 with the same text first.
void ProfileSettingsFile::MakeUnicode() {
  if (unicode_) return;
  const std::optional<std::string> bytes = ReadWholeFile(path_);
  if (bytes && bytes->starts_with(kUtf16Mark)) {
    unicode_ = true;
    return;
  }
  std::wstring text;
  if (bytes && bytes->starts_with("\xEF\xBB\xBF")) {
    text = WideFromUtf8(bytes->substr(3));
  } else if (bytes) {
    text = WideFromAnsi(*bytes);
  }
  unicode_ = WriteThroughTemporary(path_, path_ + ".new", [&] { return Utf16Bytes(text); });
}

void ProfileSettingsFile::Write(const std::string& section, const std::string& key,
                                const std::string& value) {
  MakeUnicode();
  WritePrivateProfileStringW(WideFromUtf8(section).c_str(), WideFromUtf8(key).c_str(), WideFromUtf8(value).c_str(),
                             WideFromUtf8(path_).c_str());
}

}  // namespace platform::win32
