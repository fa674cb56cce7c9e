// A demo's bytes from front to back, for the readers of either engine: all
// in memory, or read from a file a piece at a time, so that a long
// recording never has to fit in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/byte_order.h"
#include "core/file_io.h"

class DemoStream {
 public:
  explicit DemoStream(std::string_view demo) : data_(demo) {}
  explicit DemoStream(std::unique_ptr<SequentialFile> file) : file_(std::move(file)), unread_(file_->Size()) {}

  // The next `count` bytes, valid until the next read; none when the demo
  // is shorter. In the header: a reader calls these for every frame.
  std::optional<std::string_view> Bytes(size_t count) {
    if (data_.size() - at_ < count && !Ensure(count)) return std::nullopt;
    const std::string_view bytes = data_.substr(at_, count);
    at_ += count;
    position_ += count;
    return bytes;
  }
  bool Skip(size_t count) { return Bytes(count).has_value(); }
  std::optional<int32_t> Int() {
    const auto bytes = Bytes(4);
    if (!bytes) return std::nullopt;
    return LittleEndianInt32(*bytes, 0);
  }
  std::optional<float> Float() {
    const auto bytes = Bytes(4);
    if (!bytes) return std::nullopt;
    return LittleEndianFloat(*bytes, 0);
  }
  std::optional<uint8_t> Byte() {
    const auto bytes = Bytes(1);
    if (!bytes) return std::nullopt;
    return static_cast<uint8_t>((*bytes)[0]);
  }
  // A block after its 32-bit length; none when the length is negative, over
  // `largest`, or more than the demo holds.
  std::optional<std::string_view> Block(size_t largest);

  // How many bytes were read so far; whether any are left.
  uint64_t Position() const { return position_; }
  bool AtEnd() { return !Ensure(1); }

 private:
  static constexpr size_t kPiece = 1 << 20;

  // At least `bytes` bytes from the current place are at hand.
  bool Ensure(size_t bytes);

  std::string_view data_;
  size_t at_ = 0;
  uint64_t position_ = 0;
  std::unique_ptr<SequentialFile> file_;
  uint64_t unread_ = 0;
  std::unique_ptr<char[]> buffer_;
  size_t capacity_ = 0;
};
