// The file layer where paths are the system's own bytes: std::filesystem
// and the C library take them as they are.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "core/file_io.h"
#include "core/file_system.h"

namespace fs = std::filesystem;

bool FileExists(const std::string& path) {
  std::error_code error;
  // The error_code overload does not throw; any error, like an empty path, reads as false.
  return !path.empty() && fs::exists(path, error);
}

bool PathIsFolder(const std::string& path) {
  std::error_code error;
  return !path.empty() && fs::is_directory(path, error);
}

bool IsRegularFile(const std::string& path) {
  std::error_code error;
  return !path.empty() && fs::is_regular_file(path, error);
}

std::optional<uint64_t> FileSize(const std::string& path) {
  std::error_code error;
  const auto size = fs::file_size(path, error);
  if (error) return std::nullopt;
  return static_cast<uint64_t>(size);
}

std::string FileDateText(const std::string& path) {
  struct stat status;
  if (stat(path.c_str(), &status) != 0) return {};
  std::tm local = {};
  // stat here gives no creation time, so the last-write time is used.
  const time_t written = status.st_mtime;
  if (localtime_r(&written, &local) == nullptr) return {};
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%d.%m.%Y, %H:%M:%S", &local);
  return buffer;
}

bool RemoveFile(const std::string& path) {
  std::error_code error;
  // Folders are refused, so this call never removes even an empty one.
  return !PathIsFolder(path) && fs::remove(path, error);
}

bool MoveFileTo(const std::string& from, const std::string& to) {
  // rename replaces an existing file on POSIX, so the target is checked first.
  if (FileExists(to)) return false;
  std::error_code error;
  fs::rename(from, to, error);
  return !error;
}

bool ReplaceFileWith(const std::string& from, const std::string& to) {
  std::error_code error;
  fs::rename(from, to, error);
  return !error;
}

bool CopyFileTo(const std::string& from, const std::string& to) {
  std::error_code error;
  if (!fs::copy_file(from, to, fs::copy_options::overwrite_existing, error)) return false;
  // Adds owner write permission so the copy can later be removed or overwritten, even when the
  // original was read-only. A failure here fails the whole call.
  fs::permissions(to, fs::perms::owner_write, fs::perm_options::add, error);
  return !error;
}

bool EnsureFolder(const std::string& folder) {
  std::error_code error;
  // create_directory makes only the last part of the path, so a missing parent makes it fail.
  return fs::is_directory(folder, error) || fs::create_directory(folder, error);
}

bool RemoveEmptyFolder(const std::string& folder) { return ::rmdir(folder.c_str()) == 0; }

// Reads errno as it stands: 0 gives an empty text.
std::string LastErrorText() { return errno == 0 ? std::string() : std::strerror(errno); }

std::vector<FolderEntry> ListFolder(const std::string& folder) {
  std::vector<FolderEntry> entries;
  std::error_code error;
  // A read error ends the listing early and keeps the entries found so far.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code kind;
    // An entry whose kind cannot be read counts as a file.
    FolderEntry entry{it->path().filename().string(), it->is_directory(kind)};
    struct stat status;
    if (!entry.isFolder && stat(it->path().c_str(), &status) == 0) {
      entry.size = static_cast<uint64_t>(status.st_size);
      // Nanoseconds since the epoch: 2 s and 5 ns give 2000000005.
      entry.writeTime = static_cast<uint64_t>(status.st_mtim.tv_sec) * 1000000000u +
                        static_cast<uint64_t>(status.st_mtim.tv_nsec);
    }
    entries.push_back(entry);
  }
  return entries;
}

std::string FolderIdentity(const std::string& folder) {
  struct stat status;
  if (stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return "";
  // Device and inode together tell folders apart whatever path or link reached them, giving a text
  // like "2049:131073".
  return std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino);
}

UniqueFile OpenFile(const std::string& path, const char* mode) {
  return UniqueFile(std::fopen(path.c_str(), mode));
}

UniqueFile OpenForReadingExclusively(const std::string& path) {
  // Only non-regular files are refused; plain fopen takes no lock here.
  if (!IsRegularFile(path)) return nullptr;
  return OpenFile(path, "rb");
}

// The "x" mode makes fopen fail when the name already exists.
UniqueFile CreateNewFile(const std::string& path) { return OpenFile(path, "wbx"); }

namespace {

class PosixSequentialFile : public SequentialFile {
 public:
  PosixSequentialFile(int descriptor, uint64_t size) : descriptor_(descriptor), size_(size) {}
  ~PosixSequentialFile() override { close(descriptor_); }
  uint64_t Size() const override { return size_; }
  std::optional<size_t> Read(char* buffer, size_t length) override {
    for (;;) {
      const ssize_t got = read(descriptor_, buffer, length);
      // A return of 0 is end of file; an interrupted read is retried, not reported.
      if (got >= 0) return static_cast<size_t>(got);
      if (errno != EINTR) return std::nullopt;
    }
  }

 private:
  int descriptor_;
  uint64_t size_;
};

}  // namespace

std::unique_ptr<SequentialFile> OpenSystemFileForSequentialReading(const std::string& path) {
  if (!IsRegularFile(path)) return nullptr;
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return nullptr;
  struct stat status;
  // The size comes from the open descriptor, so it describes the file actually read. The
  // descriptor is closed here because no object owns it yet.
  if (fstat(descriptor, &status) != 0) {
    close(descriptor);
    return nullptr;
  }
  // Only a hint, and its result is ignored; offset 0 with length 0 covers the whole file.
  posix_fadvise(descriptor, 0, 0, POSIX_FADV_SEQUENTIAL);
  return std::make_unique<PosixSequentialFile>(descriptor, static_cast<uint64_t>(status.st_size));
}

