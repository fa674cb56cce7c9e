#include "demo/demo_stream.h"

#include <algorithm>
#include <bit>

#include "core/byte_order.h"

std::optional<std::string_view> DemoStream::Bytes(size_t count) {
  if (!Ensure(count)) return std::nullopt;
  const std::string_view bytes = data_.substr(at_, count);
  at_ += count;
  position_ += count;
  return bytes;
}

std::optional<int32_t> DemoStream::Int() {
  const auto bytes = Bytes(4);
  if (!bytes) return std::nullopt;
  return LittleEndianInt32(*bytes, 0);
}

std::optional<float> DemoStream::Float() {
  const auto bytes = Bytes(4);
  if (!bytes) return std::nullopt;
  return LittleEndianFloat(*bytes, 0);
}

std::optional<uint8_t> DemoStream::Byte() {
  const auto bytes = Bytes(1);
  if (!bytes) return std::nullopt;
  return static_cast<uint8_t>((*bytes)[0]);
}

std::optional<std::string_view> DemoStream::Block(size_t largest) {
  const auto length = Int();
  if (!length || *length < 0 || static_cast<size_t>(*length) > largest ||
      static_cast<uint64_t>(*length) > data_.size() - at_ + unread_) {
    return std::nullopt;
  }
  return Bytes(static_cast<size_t>(*length));
}

bool DemoStream::Ensure(size_t bytes) {
  const size_t held = data_.size() - at_;
  if (held >= bytes) return true;
  if (file_ == nullptr || bytes - held > unread_) return false;
  owned_.erase(0, owned_.size() - held);
  at_ = 0;
  const size_t want = static_cast<size_t>(std::min<uint64_t>(unread_, std::max(bytes - held, kPiece)));
  owned_.resize(held + want);
  size_t got = 0;
  while (got < want) {
    const std::optional<size_t> n = file_->Read(owned_.data() + held + got, want - got);
    if (!n || *n == 0) break;
    got += *n;
  }
  owned_.resize(held + got);
  unread_ = got < want ? 0 : unread_ - got;  // a file that ends early has nothing more
  data_ = owned_;
  return data_.size() >= bytes;
}
