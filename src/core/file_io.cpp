// What the file layer's streams give every system alike.
#include "core/file_io.h"

#include <algorithm>

#include "core/file_system.h"

namespace {

// Holds the ReadingLimit alive on this thread, if any. The constructor sets it and the destructor
// clears it to null, so a second limit on the thread would replace the first.
thread_local ReadingLimit* t_limit = nullptr;

class LimitedFile : public SequentialFile {
 public:
  LimitedFile(std::unique_ptr<SequentialFile> file, ReadingLimit& limit) : file_(std::move(file)), limit_(limit) {}
  uint64_t Size() const override { return file_->Size(); }
  std::optional<size_t> Read(char* buffer, size_t length) override {
    // Over stays true once reached, so every later read returns 0, as at end of file.
    if (limit_.Over()) return 0;
    return file_->Read(buffer, length);
  }

 private:
  std::unique_ptr<SequentialFile> file_;
  ReadingLimit& limit_;
};

}  // namespace

ReadingLimit::ReadingLimit(std::chrono::steady_clock::duration limit, const std::atomic<bool>& stop)
    : until_(std::chrono::steady_clock::now() + limit), stop_(stop) {
  t_limit = this;
}

ReadingLimit::~ReadingLimit() { t_limit = nullptr; }

bool ReadingLimit::Over() {
  // reached_ latches: after the first timeout or stop, neither the clock nor the flag is consulted
  // again.
  if (!reached_ && (stop_ || std::chrono::steady_clock::now() >= until_)) reached_ = true;
  return reached_;
}

std::unique_ptr<SequentialFile> OpenForSequentialReading(const std::string& path) {
  std::unique_ptr<SequentialFile> file = OpenSystemFileForSequentialReading(path);
  if (!file || t_limit == nullptr) return file;
  return std::make_unique<LimitedFile>(std::move(file), *t_limit);
}

// Large reads straight into the result: a file of megabytes is a few calls
// to the system, not one for every few kilobytes.
std::optional<std::string> ReadWholeFile(const std::string& path) {
  const UniqueFile file = OpenFile(path, "rb");
  if (!file) return std::nullopt;
  // Unbuffered, so fread fills the string directly instead of copying through the stream's buffer.
  std::setvbuf(file.get(), nullptr, _IONBF, 0);
  std::string bytes;
  size_t filled = 0;
  // Chunks double from 64 KiB to a cap of 16 MiB. A short read ends the loop, and the unused tail
  // is trimmed below.
  for (size_t chunk = 1 << 16;; chunk = std::min<size_t>(chunk * 2, 1 << 24)) {
    bytes.resize(filled + chunk);
    const size_t n = std::fread(bytes.data() + filled, 1, chunk, file.get());
    filled += n;
    if (n < chunk) break;
  }
  bytes.resize(filled);
  // On a read error, whatever was read is discarded.
  if (std::ferror(file.get())) return std::nullopt;
  return bytes;
}

bool WriteThroughTemporary(const std::string& path, const std::string& temporary,
                           const std::function<std::string()>& bytes) {
  RemoveFile(temporary);  // what a write cut short left
  bool written = false;
  {
    const UniqueFile out = CreateNewFile(temporary);
    if (!out) return false;
    const std::string text = bytes();
    // The temporary is closed when this block ends, before it replaces path.
    written = std::fwrite(text.data(), 1, text.size(), out.get()) == text.size() && std::fflush(out.get()) == 0;
  }
  if (written && ReplaceFileWith(temporary, path)) return true;
  RemoveFile(temporary);
  return false;
}
