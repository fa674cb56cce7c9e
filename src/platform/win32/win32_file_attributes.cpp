/*
 * Reads and writes only the read-only and archive bits of a file, reaching long paths through
 * PlatformPath.
 */
#include "platform/win32/platform_path.h"
#include "platform/win32/win32_ports.h"

namespace platform::win32 {

std::optional<Attributes> Win32FileAttributes::Get(const std::string& path) {
  const DWORD bits = GetFileAttributesW(PlatformPath(path).c_str());
  // A missing file, or any failure to read its attributes, gives an empty result.
  if (bits == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  return Attributes{(bits & FILE_ATTRIBUTE_READONLY) != 0, (bits & FILE_ATTRIBUTE_ARCHIVE) != 0};
}

// Only the two bits change; every other attribute of the file stays.
bool Win32FileAttributes::Set(const std::string& path, const Attributes& attributes) {
  const std::wstring file = PlatformPath(path);
  DWORD bits = GetFileAttributesW(file.c_str());
  if (bits == INVALID_FILE_ATTRIBUTES) return false;
  // NORMAL is cleared with the two bits because it is valid only on its own.
  bits &= ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE |
                              FILE_ATTRIBUTE_NORMAL);
  if (attributes.readOnly) bits |= FILE_ATTRIBUTE_READONLY;
  if (attributes.archive) bits |= FILE_ATTRIBUTE_ARCHIVE;
  // When nothing is left, for example both flags false with no other bits, NORMAL stands for "no
  // attributes".
  if (bits == 0) bits = FILE_ATTRIBUTE_NORMAL;
  return SetFileAttributesW(file.c_str(), bits) != FALSE;
}

}  // namespace platform::win32
