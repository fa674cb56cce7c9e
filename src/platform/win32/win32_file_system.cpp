// The file layer on Windows: every path through PlatformPath and the wide
// functions, so that any name the system can hold is reached (the C++
// library's narrow paths would take the bytes one by one) and long paths work.
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <windows.h>

#include <cerrno>
#include <cstring>

#include <algorithm>

#include "core/file_io.h"
#include "core/file_system.h"
#include "platform/win32/platform_path.h"

using platform::win32::PlatformPath;
using platform::win32::Utf8FromWide;
using platform::win32::WideFromUtf8;

namespace {

// An empty path returns nothing without calling the system. This single query serves FileExists,
// PathIsFolder, IsRegularFile, FileSize and FileDateText.
std::optional<WIN32_FILE_ATTRIBUTE_DATA> Attributes(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (path.empty() || !GetFileAttributesExW(PlatformPath(path).c_str(), GetFileExInfoStandard, &data)) {
    return std::nullopt;
  }
  return data;
}

bool IsFolderBits(DWORD bits) { return (bits & FILE_ATTRIBUTE_DIRECTORY) != 0; }

}  // namespace

bool FileExists(const std::string& path) { return Attributes(path).has_value(); }

bool PathIsFolder(const std::string& path) {
  const auto data = Attributes(path);
  return data && IsFolderBits(data->dwFileAttributes);
}

// True only for an existing entry that is neither a folder nor a device.
bool IsRegularFile(const std::string& path) {
  const auto data = Attributes(path);
  return data && !IsFolderBits(data->dwFileAttributes) &&
         (data->dwFileAttributes & FILE_ATTRIBUTE_DEVICE) == 0;
}

std::optional<uint64_t> FileSize(const std::string& path) {
  const auto data = Attributes(path);
  if (!data || IsFolderBits(data->dwFileAttributes)) return std::nullopt;
  // The two 32-bit halves are joined: high 1 and low 0 give 4294967296.
  return (static_cast<uint64_t>(data->nFileSizeHigh) << 32) | data->nFileSizeLow;
}

// Uses the creation time, not the last write time. It is converted from UTC to the local zone and
// formatted as "dd.mm.yyyy, hh:mm:ss". The result is empty when any step fails.
std::string FileDateText(const std::string& path) {
  const auto data = Attributes(path);
  SYSTEMTIME utc, local;
  if (!data || !FileTimeToSystemTime(&data->ftCreationTime, &utc) ||
      !SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local)) {
    return {};
  }
  char buffer[32];
  wsprintfA(buffer, "%02u.%02u.%04u, %02u:%02u:%02u", local.wDay, local.wMonth, local.wYear,
            local.wHour, local.wMinute, local.wSecond);
  return buffer;
}

bool RemoveFile(const std::string& path) { return DeleteFileW(PlatformPath(path).c_str()) != FALSE; }

// Without MOVEFILE_REPLACE_EXISTING the move fails when the target exists; ReplaceFileWith passes
// that flag to overwrite.
bool MoveFileTo(const std::string& from, const std::string& to) {
  return MoveFileExW(PlatformPath(from).c_str(), PlatformPath(to).c_str(), 0) != FALSE;
}

bool ReplaceFileWith(const std::string& from, const std::string& to) {
  return MoveFileExW(PlatformPath(from).c_str(), PlatformPath(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING) != FALSE;
}

// The copy replaces an existing target. It inherits the source's read-only bit, which is then
// cleared. If the attributes cannot be read, the copy still counts as done.
bool CopyFileTo(const std::string& from, const std::string& to) {
  const std::wstring target = PlatformPath(to);
  if (!CopyFileW(PlatformPath(from).c_str(), target.c_str(), FALSE)) return false;
  const DWORD bits = GetFileAttributesW(target.c_str());
  if (bits == INVALID_FILE_ATTRIBUTES || (bits & FILE_ATTRIBUTE_READONLY) == 0) return true;
  return SetFileAttributesW(target.c_str(), bits & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY)) != FALSE;
}

// Creates only the last folder of the path; its parent must already exist.
bool EnsureFolder(const std::string& folder) {
  return PathIsFolder(folder) || CreateDirectoryW(PlatformPath(folder).c_str(), nullptr) != FALSE;
}

std::string LastErrorText() {
  const DWORD error = GetLastError();
  // A zero Win32 error falls back to errno, covering failures of C runtime calls. It gives an
  // empty string when neither is set.
  if (error == 0) return errno == 0 ? std::string() : std::strerror(errno);
  wchar_t* text = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  // When FormatMessageW fails, the text is just the error number, e.g. "error 5".
  std::string words = length != 0 ? Utf8FromWide(std::wstring(text, length)) : "error " + std::to_string(error);
  LocalFree(text);
  while (!words.empty() && (words.back() == '\n' || words.back() == '\r' || words.back() == '.')) words.pop_back();
  return words;
}

bool RemoveEmptyFolder(const std::string& folder) {
  return RemoveDirectoryW(PlatformPath(folder).c_str()) != FALSE;
}

// A separator is added only when missing, and an empty folder searches "*" in the working
// directory. A folder that cannot be searched gives the same empty list as one with no entries.
// The write time is the raw FILETIME value, in 100-nanosecond units.
std::vector<FolderEntry> ListFolder(const std::string& folder) {
  std::vector<FolderEntry> entries;
  std::string pattern = folder;
  if (!pattern.empty() && pattern.back() != '\\' && pattern.back() != '/') pattern += '\\';
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW(PlatformPath(pattern + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return entries;
  do {
    const std::wstring name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    entries.push_back({Utf8FromWide(name), IsFolderBits(found.dwFileAttributes),
                       (uint64_t{found.nFileSizeHigh} << 32) | found.nFileSizeLow,
                       (uint64_t{found.ftLastWriteTime.dwHighDateTime} << 32) | found.ftLastWriteTime.dwLowDateTime});
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return entries;
}

// Gives volume serial and file index as "serial:high:low", so two paths to the same folder give
// equal text. The result is empty when the folder cannot be opened or queried.
std::string FolderIdentity(const std::string& folder) {
  // Opening a folder needs FILE_FLAG_BACKUP_SEMANTICS; it follows links and junctions.
  const HANDLE handle = CreateFileW(PlatformPath(folder).c_str(), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return "";
  BY_HANDLE_FILE_INFORMATION information;
  const bool known = GetFileInformationByHandle(handle, &information) != FALSE;
  CloseHandle(handle);
  if (!known) return "";
  return std::to_string(information.dwVolumeSerialNumber) + ":" + std::to_string(information.nFileIndexHigh) +
         ":" + std::to_string(information.nFileIndexLow);
}

UniqueFile OpenFile(const std::string& path, const char* mode) {
  // The mode is widened as well, because _wfopen takes a wide mode string.
  return UniqueFile(_wfopen(PlatformPath(path).c_str(), WideFromUtf8(mode).c_str()));
}

UniqueFile OpenForReadingExclusively(const std::string& path) {
  if (!IsRegularFile(path)) return nullptr;
  // Folders and devices are refused before opening. _SH_DENYRW denies other opens for reading or
  // writing while this one is held.
  return UniqueFile(_wfsopen(PlatformPath(path).c_str(), L"rb", _SH_DENYRW));
}

UniqueFile CreateNewFile(const std::string& path) {
  // CREATE_NEW fails when the file exists, so nothing is overwritten; share mode 0 keeps others
  // out while it is open.
  const HANDLE handle = CreateFileW(PlatformPath(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  // Once _open_osfhandle succeeds, the descriptor owns the handle, so later failures close the
  // descriptor rather than the handle.
  const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
  if (descriptor == -1) {
    CloseHandle(handle);
    return nullptr;
  }
  std::FILE* file = _fdopen(descriptor, "wb");
  if (!file) _close(descriptor);
  return UniqueFile(file);
}

namespace {

class Win32SequentialFile : public SequentialFile {
 public:
  Win32SequentialFile(HANDLE file, uint64_t size) : file_(file), size_(size) {}
  ~Win32SequentialFile() override { CloseHandle(file_); }
  uint64_t Size() const override { return size_; }
  std::optional<size_t> Read(char* buffer, size_t length) override {
    DWORD got = 0;
    // Each call reads at most 1 GiB to fit ReadFile's DWORD length, so callers must loop. A result
    // of 0 means the end of the file.
    const DWORD asked = static_cast<DWORD>(std::min<size_t>(length, 1u << 30));
    if (!ReadFile(file_, buffer, asked, &got, nullptr)) return std::nullopt;
    return static_cast<size_t>(got);
  }

 private:
  HANDLE file_;
  uint64_t size_;
};

}  // namespace

std::unique_ptr<SequentialFile> OpenSystemFileForSequentialReading(const std::string& path) {
  if (!IsRegularFile(path)) return nullptr;
  // Share mode 0 keeps other handles out while reading, so the size read once at open stays valid.
  const HANDLE file = CreateFileW(PlatformPath(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file, &size)) {
    CloseHandle(file);
    return nullptr;
  }
  return std::make_unique<Win32SequentialFile>(file, static_cast<uint64_t>(size.QuadPart));
}
